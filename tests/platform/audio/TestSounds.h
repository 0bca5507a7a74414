#pragma once

// Sound files made by the tests: tones of a given length in a given format.

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace drillbook::testing {

struct ToneFormat {
    int sampleRate;
    int channels;
    int format;  // libsndfile's SF_FORMAT_...
};

// A 440 Hz tone at half of full scale; false when it could not be written.
inline bool WriteTone(const std::string& path, double seconds, const ToneFormat& tone) {
    SF_INFO info{};
    info.samplerate = tone.sampleRate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return false;
    const auto frames = static_cast<sf_count_t>(std::lround(seconds * tone.sampleRate));
    std::vector<float> samples(static_cast<std::size_t>(frames * tone.channels));
    for (sf_count_t f = 0; f < frames; ++f) {
        const float value =
            0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * f / tone.sampleRate));
        for (int c = 0; c < tone.channels; ++c)
            samples[static_cast<std::size_t>(f * tone.channels + c)] = value;
    }
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && ok;
}

}  // namespace drillbook::testing
