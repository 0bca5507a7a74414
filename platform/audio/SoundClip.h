#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drillbook::platform {

// A sound file in memory as interleaved 32-bit float samples, in the file's own rate and
// channel count. Any format libsndfile reads (WAV of every sample format, AIFF, FLAC, Ogg...).
// It is read in chunks up to its last sample, whatever its header claims, and holds at most
// kMaxSamples (a longer sound is cut, with a warning).
class SoundClip {
  public:
    static constexpr std::size_t kMaxSamples = 16 * 1024 * 1024;

    // Nothing when the file is missing or libsndfile cannot read it.
    static std::optional<SoundClip> Load(const std::string& path);

    SoundClip(int sampleRate, int channels, std::vector<float> samples);

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    const std::vector<float>& Samples() const { return samples_; }
    long long Frames() const;
    double Seconds() const;
    // The clip mixed down to one channel, resampled (linear interpolation) to `sampleRate` and
    // converted to 16-bit samples.
    std::vector<std::int16_t> MonoPcm16(int sampleRate) const;

  private:
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace drillbook::platform
