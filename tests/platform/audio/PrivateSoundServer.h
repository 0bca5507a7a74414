#pragma once

// A PulseAudio daemon of the tests' own with one null sink, in a private runtime folder, so
// that playback takes real time and capture hears what is played, on machines without a
// sound card. A silent stream stays open on the sink while the server runs: an idle null
// sink would add a second or two to the first write. Header-only, for the test mains of the
// audio and recogniser suites.

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace drillbook::testing {

class PrivateSoundServer {
  public:
    static constexpr char kSinkName[] = "nullsink";

    // False when the daemon did not start; the tests that need it then fail with the reason.
    bool Start() {
        char folder[] = "/tmp/drillbook-sound-XXXXXX";
        if (mkdtemp(folder) == nullptr) return false;
        folder_ = folder;
        setenv("XDG_RUNTIME_DIR", folder, 1);
        unsetenv("PULSE_SERVER");
        setenv("PULSE_SINK", kSinkName, 1);
        setenv("PULSE_SOURCE", (std::string(kSinkName) + ".monitor").c_str(), 1);
        const int status = Run({"pulseaudio", "-D", "-n", "--exit-idle-time=-1", "--disallow-exit",
                                "--log-target=stderr", "--log-level=error",
                                "--load=module-null-sink sink_name=" + std::string(kSinkName),
                                "--load=module-native-protocol-unix"});
        if (status != 0) return false;
        std::ifstream pidFile(folder_ + "/pulse/pid");
        if (!(pidFile >> daemon_)) return false;
        keepAwake_ = Spawn({"pacat", "--playback", "--latency-msec=20", "/dev/zero"});
        // Let the silent stream reach the sink before the first test writes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return keepAwake_ > 0;
    }

    void Stop() {
        for (pid_t* pid : {&keepAwake_, &daemon_}) {
            if (*pid <= 0) continue;
            kill(*pid, SIGTERM);
            if (pid == &keepAwake_) waitpid(*pid, nullptr, 0);
            *pid = 0;
        }
        // The daemon is not our child: wait for its socket to go before removing the folder.
        for (int i = 0; i < 50 && std::filesystem::exists(folder_ + "/pulse/native"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::error_code error;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
    }

  private:
    static pid_t Spawn(const std::vector<std::string>& arguments) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        return pid;
    }

    static int Run(const std::vector<std::string>& arguments) {
        const pid_t pid = Spawn(arguments);
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string folder_;
    pid_t daemon_ = 0;
    pid_t keepAwake_ = 0;
};

}  // namespace drillbook::testing
