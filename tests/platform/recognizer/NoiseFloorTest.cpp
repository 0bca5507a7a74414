// The noise floor the decoder hears sound over: as loud as it says, without offset, the same
// for every floor made, and never wrapping a loud sample round.
#include "platform/recognizer/NoiseFloor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace drillbook::platform {
namespace {

std::vector<std::int16_t> Floored(std::vector<std::int16_t> samples) {
    NoiseFloor floor;
    floor.AddTo(samples.data(), samples.size());
    return samples;
}

TEST(NoiseFloorTest, SilenceBecomesAFaintNoiseOfTheFloorsLevelTheSameEveryTime) {
    const std::vector<std::int16_t> silence(16000, 0);
    const std::vector<std::int16_t> noise = Floored(silence);
    double sum = 0.0;
    double power = 0.0;
    for (const std::int16_t sample : noise) {
        sum += sample;
        power += static_cast<double>(sample) * sample;
    }
    const auto count = static_cast<double>(noise.size());
    EXPECT_NEAR(std::sqrt(power / count), NoiseFloor::kRms, 0.05 * NoiseFloor::kRms);
    EXPECT_NEAR(sum / count, 0.0, 1.0);
    EXPECT_EQ(Floored(silence), noise);
}

struct LoudCase {
    const char* name;
    std::int16_t sample;
};

void PrintTo(const LoudCase& row, std::ostream* out) { *out << row.name; }

class NoiseFloorLoudTest : public ::testing::TestWithParam<LoudCase> {};

// Full-scale samples stay near full scale, of the same sign.
TEST_P(NoiseFloorLoudTest, AFullScaleSampleIsClippedNotWrapped) {
    const std::int16_t loud = GetParam().sample;
    for (const std::int16_t sample : Floored(std::vector<std::int16_t>(4000, loud))) {
        EXPECT_LE(std::abs(sample - loud), 8 * NoiseFloor::kRms);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, NoiseFloorLoudTest,
                         ::testing::Values(LoudCase{"Highest", 32767}, LoudCase{"Lowest", -32768}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::platform
