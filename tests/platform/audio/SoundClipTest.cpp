#include "platform/audio/SoundClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/LevelMeter.h"

namespace drillbook::platform {
namespace {

// A stereo tone at half of full scale, one second long.
SoundClip Tone(int sampleRate, double frequency) {
    std::vector<float> samples;
    for (int f = 0; f < sampleRate; ++f) {
        const auto value =
            static_cast<float>(0.5 * std::sin(2.0 * M_PI * frequency * f / sampleRate));
        samples.insert(samples.end(), {value, value});
    }
    return SoundClip(sampleRate, 2, std::move(samples));
}

TEST(SoundClipTest, ConversionTo16kHzMonoKeepsTheLengthAndTheLevelOfTheSpeechBand) {
    struct Row {
        const char* name;
        int rate;
        double frequency;
        int minVolume, maxVolume;
    };
    // Half of full scale is -9 dB RMS: 85 on the meter.
    for (const Row& row : {
             Row{"1 kHz from 44.1 kHz", 44100, 1000, 83, 87},
             Row{"3 kHz from 22.05 kHz", 22050, 3000, 82, 87},
             Row{"1 kHz from 8 kHz, going up", 8000, 1000, 83, 87},
         }) {
        const std::vector<std::int16_t> converted = Tone(row.rate, row.frequency).MonoPcm16(16000);
        EXPECT_NEAR(static_cast<double>(converted.size()), 16000.0, 1.0) << row.name;
        // The middle, away from the edges where the kernel runs out of samples.
        const int volume = LevelMeter::Volume(converted.data() + 4000, 8000);
        EXPECT_GE(volume, row.minVolume) << row.name;
        EXPECT_LE(volume, row.maxVolume) << row.name;
    }
}

}  // namespace
}  // namespace drillbook::platform
