#include "support/RandomGenerator.h"

#include <array>

namespace drillbook {

RandomGenerator::RandomGenerator() {
    std::random_device device;
    std::array<std::uint32_t, 8> words{};
    for (std::uint32_t& word : words) word = device();
    std::seed_seq sequence(words.begin(), words.end());
    engine_.seed(sequence);
}

RandomGenerator::RandomGenerator(std::uint64_t seed) : engine_(seed) {}

void RandomGenerator::Seed(std::uint64_t seed) { engine_.seed(seed); }

std::uint64_t RandomGenerator::Between(std::uint64_t lo, std::uint64_t hi) {
    if (hi <= lo) return lo;
    const std::uint64_t range = hi - lo + 1;  // 0 stands for all 2^64 values
    if (range == 0) return engine_();
    // Draws below 2^64 mod range would make the low results likelier; drawing again removes
    // that bias.
    const std::uint64_t threshold = (0 - range) % range;
    std::uint64_t draw = engine_();
    while (draw < threshold) draw = engine_();
    return lo + draw % range;
}

double RandomGenerator::Unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

}  // namespace drillbook
