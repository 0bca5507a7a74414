#pragma once

#include <cstdint>
#include <random>

namespace drillbook {

// The one source of the tool's random choices (answer orders, feedback sounds), seeded once.
// Seeding afresh from the clock for every choice links choices made microseconds apart; one
// generator for the whole run keeps them independent and costs one seeding.
// The draws depend only on the seed, not on the standard library's distributions, so a seeded
// run repeats everywhere.
class RandomGenerator {
  public:
    // Seeded from std::random_device.
    RandomGenerator();
    // Seeded with `seed`: the same seed gives the same draws.
    explicit RandomGenerator(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    // A whole number uniform in lo..hi; lo when hi < lo.
    std::uint64_t Between(std::uint64_t lo, std::uint64_t hi);
    // A real number uniform in [0, 1), on a grid of 2^-53.
    double Unit();

  private:
    std::mt19937_64 engine_;
};

}  // namespace drillbook
