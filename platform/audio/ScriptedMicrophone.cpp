/*
 * Queued sounds are handed out as one continuous run of samples, padded with silence once the
 * queue is empty. The mutex guards the queue and the read position inside its front sound, so
 * sounds can be queued while another thread reads. In real-time pace each read first waits until
 * its last sample would have been recorded.
 */
#include "platform/audio/ScriptedMicrophone.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/audio/SoundClip.h"

namespace drillbook::platform {

ScriptedMicrophone::ScriptedMicrophone(int sampleRate, Pace pace)
    : sampleRate_(sampleRate), pace_(pace) {}

bool ScriptedMicrophone::Say(const std::string& path) {
    const std::optional<SoundClip> clip = SoundClip::Load(path);
    if (!clip) return false;
    Say(clip->MonoPcm16(sampleRate_));
    return true;
}

void ScriptedMicrophone::Say(std::vector<std::int16_t> samples) {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(samples));
}

void ScriptedMicrophone::StartCapture() {
    // position_ is left alone, so a sound cut off halfway goes on from there in the new capture.
    started_ = false;
    delivered_ = 0;
}

bool ScriptedMicrophone::Read(std::int16_t* samples, std::size_t count) {
    // Waits before taking the lock, so Say is not held up meanwhile.
    if (pace_ == Pace::RealTime) WaitForRealTime(count);
    const std::lock_guard lock(mutex_);
    std::size_t filled = 0;
    while (filled < count && !queue_.empty()) {
        const std::vector<std::int16_t>& front = queue_.front();
        const std::size_t take = std::min(count - filled, front.size() - position_);
        std::copy_n(front.begin() + static_cast<std::ptrdiff_t>(position_), take, samples + filled);
        filled += take;
        position_ += take;
        // An empty sound is dropped here as well, which keeps the loop moving.
        if (position_ == front.size()) {
            queue_.pop_front();
            position_ = 0;
        }
    }
    std::fill(samples + filled, samples + count, std::int16_t{0});
    return true;
}

void ScriptedMicrophone::WaitForRealTime(std::size_t count) {
    if (!started_) {
        started_ = true;
        start_ = std::chrono::steady_clock::now();
    }
    // Due times count from the first read, so small delays do not add up: at 16000 Hz, reads of
    // 160 samples are due 10, 20 and 30 ms after it.
    delivered_ += static_cast<long long>(count);
    const auto due =
        start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double>(static_cast<double>(delivered_) / sampleRate_));
    std::this_thread::sleep_until(due);
}

}  // namespace drillbook::platform
