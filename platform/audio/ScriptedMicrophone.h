#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace drillbook::platform {

// A microphone for scripted runs: it "hears" the sound files queued on it one after the other
// and silence in between, and delivers them in real time like a sound card would (unless it
// is told not to keep time, for measurements run faster than real time).
class ScriptedMicrophone : public AudioSource {
  public:
    enum class Pace { RealTime, AsFastAsRead };

    ScriptedMicrophone(int sampleRate, Pace pace);

    // Queues a sound file (any that libsndfile reads, converted to the microphone's format).
    // False, and nothing queued, when it cannot be read. May be called from any thread.
    bool Say(const std::string& path);
    // Queues samples already in the microphone's format.
    void Say(std::vector<std::int16_t> samples);

    // Starts a new capture: time is kept from the next Read on. Sounds still queued stay.
    void StartCapture();

    bool Read(std::int16_t* samples, std::size_t count) override;

  private:
    void WaitForRealTime(std::size_t count);

    const int sampleRate_;
    const Pace pace_;
    std::mutex mutex_;
    std::deque<std::vector<std::int16_t>> queue_;
    std::size_t position_ = 0;
    // Only the capturing thread keeps time.
    bool started_ = false;
    std::chrono::steady_clock::time_point start_;
    long long delivered_ = 0;
};

}  // namespace drillbook::platform
