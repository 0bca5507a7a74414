#pragma once

// What the private sound server's null sink plays (PrivateSoundServer.h), recorded from its
// monitor by parec as 16 kHz mono 16-bit samples, and the stretches of it that hold sound: a
// sound's length is read from the samples the sink played, not from a clock. Header-only, for
// the audio and recogniser suites.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace drillbook::testing {

class SinkRecording {
  public:
    static constexpr int kRate = 16000;
    // Sound is told from silence a hundredth of a second at a time.
    static constexpr std::size_t kWindowFrames = kRate / 100;

    // A stretch of sound, in frames of the recording.
    struct Stretch {
        std::size_t first;
        std::size_t frames;
    };

    // Records into `file` from now on; Started() is false when parec did not start.
    explicit SinkRecording(std::filesystem::path file) : file_(std::move(file)) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const std::string device = "--device=nullsink.monitor";
        char* argv[] = {const_cast<char*>("parec"),
                        const_cast<char*>(device.c_str()),
                        const_cast<char*>("--raw"),
                        const_cast<char*>("--format=s16le"),
                        const_cast<char*>("--rate=16000"),
                        const_cast<char*>("--channels=1"),
                        const_cast<char*>("--latency-msec=10"),
                        nullptr};
        if (posix_spawnp(&recorder_, "parec", &actions, nullptr, argv, environ) != 0) recorder_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        // The monitor always has something to give (the server's silent stream): the first
        // samples written say the recording runs.
        if (recorder_ > 0 && !GrowsBeyond(0)) End();
    }
    ~SinkRecording() { End(); }
    SinkRecording(const SinkRecording&) = delete;
    SinkRecording& operator=(const SinkRecording&) = delete;

    bool Started() const { return recorder_ > 0; }

    // Ends the recording once the monitor has given another half second beyond what it has
    // given so far, so that everything played before this call is in it; its samples.
    std::vector<std::int16_t> Finish() {
        GrowsBeyond(Bytes() + kRate);
        End();
        std::ifstream in(file_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] =
                static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                          static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        }
        return samples;
    }

    // The stretches of windows whose level is above a twentieth of full scale (the test
    // tones are at half of it); a silent window ends a stretch.
    static std::vector<Stretch> Sound(const std::vector<std::int16_t>& samples) {
        std::vector<Stretch> stretches;
        bool inSound = false;
        for (std::size_t at = 0; at + kWindowFrames <= samples.size(); at += kWindowFrames) {
            double energy = 0;
            for (std::size_t i = at; i < at + kWindowFrames; ++i)
                energy += 1.0 * samples[i] * samples[i];
            const bool loud = std::sqrt(energy / kWindowFrames) > 32768.0 / 20;
            if (loud && !inSound) stretches.push_back({at, 0});
            if (loud) stretches.back().frames += kWindowFrames;
            inSound = loud;
        }
        return stretches;
    }

    static double Seconds(std::size_t frames) { return static_cast<double>(frames) / kRate; }
    // How long the stretches sound in all.
    static double SoundSeconds(const std::vector<Stretch>& stretches) {
        std::size_t frames = 0;
        for (const Stretch& stretch : stretches) frames += stretch.frames;
        return Seconds(frames);
    }
    // The longest silence between two stretches.
    static double LongestPause(const std::vector<Stretch>& stretches) {
        std::size_t longest = 0;
        for (std::size_t i = 1; i < stretches.size(); ++i) {
            longest = std::max(
                longest, stretches[i].first - stretches[i - 1].first - stretches[i - 1].frames);
        }
        return Seconds(longest);
    }

  private:
    std::uintmax_t Bytes() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file_, error);
        return error ? 0 : size;
    }
    // Waits until the file holds more than `bytes`; a generous deadline only ends a hang.
    bool GrowsBeyond(std::uintmax_t bytes) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Bytes() <= bytes) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    void End() {
        if (recorder_ <= 0) return;
        kill(recorder_, SIGTERM);
        waitpid(recorder_, nullptr, 0);
        recorder_ = 0;
    }

    std::filesystem::path file_;
    pid_t recorder_ = 0;
};

// Sounds played in turn, each as soon as the one before was done, were heard whole and one
// after the other: the sink played as many seconds of sound as they hold in all (one reported
// done early would have the next overlap it or cut it, one not drained would lose its end),
// with no more than a short pause between them.
inline void ExpectHeardWholeInTurn(const std::vector<SinkRecording::Stretch>& heard,
                                   double seconds) {
    // A stretch is counted in whole hundredths of a second: each may count up to one more.
    EXPECT_GE(SinkRecording::SoundSeconds(heard), seconds - 0.005) << "not heard whole";
    EXPECT_LE(SinkRecording::SoundSeconds(heard), seconds + 0.01 * heard.size() + 0.01);
    EXPECT_LT(SinkRecording::LongestPause(heard), 0.3);
}

}  // namespace drillbook::testing
