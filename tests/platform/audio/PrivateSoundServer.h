#pragma once

// A PulseAudio daemon of the tests' own with one null sink, in a private runtime folder, so
// that playback takes real time and capture hears what is played, on machines without a
// sound card. A silent stream stays open on the sink while the server runs: an idle null
// sink would add a second or two to the first write. Header-only, for the test mains of the
// audio and recogniser suites.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
        return Launch();
    }

    // The daemon dies at once, as a crash ends it (SIGKILL), and its socket goes with it.
    void Kill() {
        if (daemon_ > 0) kill(daemon_, SIGKILL);
        daemon_ = 0;
        EndKeepAwake();
        std::error_code error;
        std::filesystem::remove(folder_ + "/pulse/native", error);
        std::filesystem::remove(folder_ + "/pulse/pid", error);
    }
    // A daemon again, on the same socket as the first; false when it did not start.
    bool Restart() { return Launch(); }

    // The null sink, and with it its monitor (the default source), unloaded or loaded again.
    bool UnloadSink() {
        const bool unloaded = std::system(("pactl unload-module " + SinkModule()).c_str()) == 0;
        EndKeepAwake();
        return unloaded;
    }
    bool LoadSink() {
        return std::system(("pactl load-module module-null-sink sink_name=" +
                            std::string(kSinkName) + " >/dev/null")
                               .c_str()) == 0 &&
               KeepAwake();
    }

    void Stop() {
        EndKeepAwake();
        if (daemon_ > 0) kill(daemon_, SIGTERM);
        daemon_ = 0;
        // The daemon is not our child: wait for its socket to go before removing the folder.
        for (int i = 0; i < 50 && std::filesystem::exists(folder_ + "/pulse/native"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::error_code error;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
    }

    // A stream of `application` plays on the server.
    static bool Plays(const std::string& application) {
        return Output("pactl list sink-inputs")
                   .find("application.name = \"" + application + "\"") != std::string::npos;
    }

  private:
    bool Launch() {
        const int status = Run({"pulseaudio", "-D", "-n", "--exit-idle-time=-1", "--disallow-exit",
                                "--log-target=stderr", "--log-level=error",
                                "--load=module-null-sink sink_name=" + std::string(kSinkName),
                                "--load=module-native-protocol-unix"});
        if (status != 0) return false;
        std::ifstream pidFile(folder_ + "/pulse/pid");
        return static_cast<bool>(pidFile >> daemon_) && KeepAwake();
    }

    bool KeepAwake() {
        keepAwake_ = Spawn({"pacat", "--playback", "--latency-msec=20", "/dev/zero"});
        if (keepAwake_ <= 0) return false;
        // The silent stream has to be playing before the first test writes.
        for (int i = 0; i < 100; ++i) {
            if (Output("pactl list short sink-inputs").find("protocol-native") !=
                std::string::npos) {
                // A fresh server adds a second or more to its first sound: play that one here.
                return std::system("head -c 3200 /dev/zero | pacat --playback --latency-msec=20") ==
                       0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void EndKeepAwake() {
        if (keepAwake_ <= 0) return;
        kill(keepAwake_, SIGTERM);
        waitpid(keepAwake_, nullptr, 0);
        keepAwake_ = 0;
    }

    // The index of the null sink's module.
    static std::string SinkModule() {
        const std::string modules = Output("pactl list short modules");
        const std::size_t at = modules.find("module-null-sink");
        if (at == std::string::npos) return "none";
        const std::size_t line = modules.rfind('\n', at);
        const std::size_t start = line == std::string::npos ? 0 : line + 1;
        return modules.substr(start, modules.find('\t', start) - start);
    }

    static std::string Output(const char* command) {
        std::string text;
        if (FILE* pipe = popen(command, "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
            pclose(pipe);
        }
        return text;
    }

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

// Runs the tests between starting and stopping a private server; listing them needs none.
inline int RunAllTestsWithPrivateSoundServer() {
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    PrivateSoundServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "cannot start a private PulseAudio server (pulseaudio, pacat)\n");
        server.Stop();
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    server.Stop();
    return result;
}

}  // namespace drillbook::testing
