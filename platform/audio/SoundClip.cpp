#include "platform/audio/SoundClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace drillbook::platform {

std::optional<SoundClip> SoundClip::Load(const std::string& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) return std::nullopt;
    std::optional<SoundClip> clip;
    if (info.channels > 0 && info.samplerate > 0 && info.frames >= 0) {
        std::vector<float> samples(static_cast<std::size_t>(info.frames) *
                                   static_cast<std::size_t>(info.channels));
        const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
        samples.resize(static_cast<std::size_t>(read > 0 ? read : 0) *
                       static_cast<std::size_t>(info.channels));
        clip.emplace(info.samplerate, info.channels, std::move(samples));
    }
    sf_close(file);
    return clip;
}

SoundClip::SoundClip(int sampleRate, int channels, std::vector<float> samples)
    : sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

long long SoundClip::Frames() const {
    return channels_ > 0 ? static_cast<long long>(samples_.size()) / channels_ : 0;
}

double SoundClip::Seconds() const {
    return sampleRate_ > 0 ? static_cast<double>(Frames()) / sampleRate_ : 0.0;
}

std::vector<std::int16_t> SoundClip::MonoPcm16(int sampleRate) const {
    const long long frames = Frames();
    std::vector<float> mono(static_cast<std::size_t>(frames));
    for (long long f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < channels_; ++c)
            sum += samples_[static_cast<std::size_t>(f * channels_ + c)];
        mono[static_cast<std::size_t>(f)] = sum / static_cast<float>(channels_);
    }
    const double step = static_cast<double>(sampleRate_) / sampleRate;
    const auto outFrames =
        frames == 0 ? 0 : static_cast<long long>(std::floor((frames - 1) / step)) + 1;
    std::vector<std::int16_t> out(static_cast<std::size_t>(outFrames));
    for (long long i = 0; i < outFrames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto left = static_cast<long long>(at);
        const long long right = std::min(left + 1, frames - 1);
        const double part = at - static_cast<double>(left);
        const double value = mono[static_cast<std::size_t>(left)] * (1.0 - part) +
                             mono[static_cast<std::size_t>(right)] * part;
        out[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    }
    return out;
}

}  // namespace drillbook::platform
