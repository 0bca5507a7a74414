#include "AccessibilityBus.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

extern char** environ;

namespace drillbook::e2e {
namespace {

// Starts `arguments` in a process group of its own, its output thrown away; 0 on failure.
pid_t Spawn(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t group) {
    if (group <= 0) return;
    ::kill(-group, SIGTERM);
    ::waitpid(group, nullptr, 0);
}

}  // namespace

AccessibilityBus::AccessibilityBus() {
    char folder[] = "/tmp/drillbook-bus-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    // The accessibility bus keeps its socket in the user's runtime folder.
    if (!std::getenv("XDG_RUNTIME_DIR")) ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    const std::string socket = folder_ + "/session";
    session_ = Spawn(
        {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    struct stat info {};
    while (::stat(socket.c_str(), &info) != 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (::stat(socket.c_str(), &info) != 0) return;
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket).c_str(), 1);
    // The accessibility bus, started at once rather than when a screen reader asks for it, so
    // that it is there when the program looks for it.
    for (const char* launcher :
         {"/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"}) {
        if (::access(launcher, X_OK) == 0) {
            launcher_ = Spawn({launcher, "--launch-immediately"});
            break;
        }
    }
    if (launcher_ > 0) address_ = "unix:path=" + socket;
}

AccessibilityBus::~AccessibilityBus() {
    Stop(launcher_);
    Stop(session_);
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

}  // namespace drillbook::e2e
