#pragma once

// What the learner hears: the default sink's monitor recorded with parec, as 16 kHz mono
// samples, for as long as a recorder lives between Start and Stop.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace drillbook::e2e {

class SinkRecorder {
  public:
    static constexpr int kRate = 16000;

    ~SinkRecorder() { Stop(); }

    // Records into `path` (raw signed 16-bit samples); false when parec did not start.
    bool Start(const std::string& path) {
        path_ = path;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        const std::string rate = "--rate=" + std::to_string(kRate);
        const std::string device = "--device=" + Monitor();
        char* argv[] = {const_cast<char*>("parec"),
                        const_cast<char*>(device.c_str()),
                        const_cast<char*>(rate.c_str()),
                        const_cast<char*>("--channels=1"),
                        const_cast<char*>("--format=s16le"),
                        const_cast<char*>("--latency-msec=20"),
                        nullptr};
        const bool started = posix_spawnp(&pid_, "parec", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        if (!started) pid_ = 0;
        return started;
    }

    // Ends the recording; what was heard.
    std::vector<std::int16_t> Stop() {
        if (pid_ <= 0) return {};
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        return ReadRaw(path_);
    }

    // The samples of a raw file of signed 16-bit little-endian samples.
    static std::vector<std::int16_t> ReadRaw(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto low = static_cast<unsigned char>(bytes[2 * i]);
            const auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
            samples[i] = static_cast<std::int16_t>(low | (high << 8));
        }
        return samples;
    }

  private:
    // The monitor of the sink the sounds go to (PULSE_SINK, as the private server sets it).
    static std::string Monitor() {
        const char* sink = std::getenv("PULSE_SINK");
        if (sink == nullptr || *sink == '\0') return "@DEFAULT_MONITOR@";
        return std::string(sink) + ".monitor";
    }

    std::string path_;
    pid_t pid_ = 0;
};

}  // namespace drillbook::e2e
