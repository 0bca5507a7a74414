/*
 * Holds a decoded sound as interleaved float samples and converts it to mono 16-bit at a chosen
 * rate. Load pulls the file through a SoundFileStream in chunks, up to a fixed limit; MonoPcm16
 * averages the channels of each frame, then resamples by linear interpolation.
 */
#include "platform/audio/SoundClip.h"

#include <fcntl.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <utility>

#include "platform/audio/SoundFileStream.h"

namespace drillbook::platform {

namespace {

// Frames read at a time: the header's frame count is never trusted, a file ends where its
// samples end.
constexpr std::size_t kChunkFrames = 65536;

}  // namespace

std::optional<SoundClip> SoundClip::Load(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    const std::unique_ptr<SoundFileStream> file = SoundFileStream::Open(descriptor);
    if (!file) return std::nullopt;
    const auto channels = static_cast<std::size_t>(file->Channels());
    // The limit counts samples over all channels, so a stereo file gets half the frames of a mono
    // one.
    const std::size_t maxFrames = kMaxSamples / channels;
    std::vector<float> samples;
    std::vector<float> chunk(kChunkFrames * channels);
    std::size_t frames = 0;
    while (frames < maxFrames) {
        // Asking for no more than what is left lets `frames` land exactly on maxFrames, which the
        // test after the loop relies on.
        const std::size_t got =
            file->Read(chunk.data(), std::min(kChunkFrames, maxFrames - frames));
        if (got == 0) break;
        samples.insert(samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<std::ptrdiff_t>(got * channels));
        frames += got;
    }
    // Reading one more frame tells a sound cut at the limit from one that ends exactly there,
    // which gets no message.
    if (frames == maxFrames && file->Read(chunk.data(), 1) > 0) {
        std::cerr << "drillbook: sound " << path << " is longer than "
                  << maxFrames / static_cast<std::size_t>(file->SampleRate())
                  << " s; only that much of it plays\n";
    }
    return SoundClip(file->SampleRate(), file->Channels(), std::move(samples));
}

SoundClip::SoundClip(int sampleRate, int channels, std::vector<float> samples)
    : sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

long long SoundClip::Frames() const {
    // A trailing part of a frame is not counted: 7 stereo samples are 3 frames.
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
    // The last output position must not pass the last frame: 5 frames from 44100 to 22050 give a
    // step of 2 and floor(4 / 2) + 1 = 3 samples, taken at 0, 2 and 4.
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
        // A float beyond full scale would not fit in 16 bits, so it is clamped first; results lie
        // between -32767 and 32767.
        out[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    }
    return out;
}

}  // namespace drillbook::platform
