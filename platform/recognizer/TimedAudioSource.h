#pragma once

#include <chrono>

#include "platform/audio/AudioSource.h"

namespace drillbook::platform {

// A sound source that notes when its last read returned: the moment a capture had its last
// sound, from which the work left before its verdict is timed.
class TimedAudioSource : public AudioSource {
  public:
    explicit TimedAudioSource(AudioSource& source) : source_(source) {}

    bool Read(std::int16_t* samples, std::size_t count) override;
    std::chrono::steady_clock::time_point LastRead() const { return lastRead_; }

  private:
    AudioSource& source_;
    std::chrono::steady_clock::time_point lastRead_ = std::chrono::steady_clock::now();
};

}  // namespace drillbook::platform
