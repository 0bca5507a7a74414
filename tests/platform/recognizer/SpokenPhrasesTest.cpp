// The surroundings the speech benchmark puts synthesised speech in: the silences are as long
// as asked, the speech is kept, and the noise has the signal-to-noise ratio asked and is the
// same for the same seed.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpokenPhrases.h"

namespace drillbook::testing {
namespace {

// Half a second of a loud tone and half a second of a soft one, as speech is loud and soft.
std::vector<std::int16_t> ToneSpeech() {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < kSpeechRate; ++i) {
        const double amplitude = i < kSpeechRate / 2 ? 8000.0 : 2000.0;
        samples.push_back(static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2.0 * 3.141592653589793 * 440.0 * i / kSpeechRate))));
    }
    return samples;
}

double PowerDecibels(double power) { return 10.0 * std::log10(power); }

struct SurroundingsCase {
    const char* name;
    double before;
    double after;
    std::optional<double> signalToNoise;
};

class SurroundingsTest : public ::testing::TestWithParam<SurroundingsCase> {};

TEST_P(SurroundingsTest, SilencesSpeechAndNoiseAreAsAsked) {
    const SurroundingsCase& row = GetParam();
    const std::vector<std::int16_t> speech = ToneSpeech();
    const Surroundings around{row.before, row.after, row.signalToNoise, 7};
    const std::vector<std::int16_t> heard = Surrounded(speech, around);
    const auto before = static_cast<std::size_t>(row.before * kSpeechRate);
    const auto after = static_cast<std::size_t>(row.after * kSpeechRate);
    ASSERT_EQ(heard.size(), before + speech.size() + after);

    // What is left when the speech is taken away is the noise, over the whole file.
    double noisePower = 0.0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const bool inSpeech = i >= before && i < before + speech.size();
        const double noise = heard[i] - (inSpeech ? speech[i - before] : 0);
        noisePower += noise * noise;
    }
    noisePower /= static_cast<double>(heard.size());
    if (!row.signalToNoise) {
        EXPECT_EQ(noisePower, 0.0);
        return;
    }
    // The tone's soft half is within 30 dB of the loud one: all of it is active speech.
    const double speechPower = (8000.0 * 8000.0 + 2000.0 * 2000.0) / 4.0;
    EXPECT_NEAR(ActiveSpeechPower(speech), speechPower, speechPower * 0.01);
    EXPECT_NEAR(PowerDecibels(speechPower) - PowerDecibels(noisePower), *row.signalToNoise, 0.3);
    EXPECT_EQ(Surrounded(speech, around), heard) << "the same seed gives the same noise";
    Surroundings otherSeed = around;
    otherSeed.noiseSeed = 8;
    EXPECT_NE(Surrounded(speech, otherSeed), heard) << "another seed gives other noise";
}

INSTANTIATE_TEST_SUITE_P(
    Speech, SurroundingsTest,
    ::testing::Values(SurroundingsCase{"CleanWithAShortLeadIn", 0.3, 0.0, std::nullopt},
                      SurroundingsCase{"LongSilencesBeforeAndAfter", 1.5, 1.5, std::nullopt},
                      SurroundingsCase{"NoiseTwentyDecibelsDown", 0.5, 0.8, 20.0},
                      SurroundingsCase{"NoiseTenDecibelsDown", 0.5, 0.8, 10.0}),
    [](const ::testing::TestParamInfo<SurroundingsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace drillbook::testing
