/*
 * Runs a program as a child process with its own environment and with its output sent to files, so
 * the test reads those files instead of draining pipes. Waiting is by polling: each look at the
 * output reads the whole file again, and each look at the process asks without blocking. The
 * process id is the shared state: zero means there is no child left to kill or reap.
 */
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace drillbook::e2e {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), {}};
}

bool SameName(const std::string& a, const std::string& b) {
    // Without an equals sign the whole entry is the name; "DISPLAY=:1" and "DISPLAY=:0" match,
    // "DISPLAY=:1" and "DISPLAYS=:1" do not.
    return a.substr(0, a.find('=')) == b.substr(0, b.find('='));
}

}  // namespace

HostProcess::HostProcess(const std::string& program, const std::string& display,
                         const std::vector<std::string>& environment, const std::string& folder)
    : output_(folder + "/host.out"), errors_(folder + "/host.err") {
    std::vector<std::string> variables = environment;
    variables.push_back("DISPLAY=" + display);
    variables.push_back("QT_QPA_PLATFORM=xcb");
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // WAYLAND_DISPLAY is not inherited, but an entry for it in `environment` is kept.
        bool replaced = std::string(*entry).rfind("WAYLAND_DISPLAY=", 0) == 0;
        for (const std::string& variable : variables)
            replaced = replaced || SameName(*entry, variable);
        if (!replaced) variables.push_back(*entry);
    }
    // These pointers lead into the strings of `variables`, so they are taken only once that vector
    // has stopped growing.
    std::vector<char*> env;
    for (std::string& variable : variables) env.push_back(variable.data());
    env.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&process_, argv[0], &actions, nullptr, argv, env.data()) != 0) process_ = 0;
    posix_spawn_file_actions_destroy(&actions);
}

HostProcess::~HostProcess() {
    if (process_ > 0) {
        ::kill(process_, SIGKILL);
        ::waitpid(process_, nullptr, 0);
    }
}

int HostProcess::Count(const std::string& line) const {
    std::istringstream lines(Output());
    int count = 0;
    for (std::string read; std::getline(lines, read);) count += read == line ? 1 : 0;
    return count;
}

bool HostProcess::WaitForLine(const std::string& line, int times,
                              std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Count(line) < times) {
        // Checked after the count, so a line already there succeeds even with a zero limit.
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string HostProcess::Output() const { return ReadAll(output_); }
std::string HostProcess::Errors() const { return ReadAll(errors_); }

std::optional<int> HostProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(process_, &status, WNOHANG) == 0) {
        // The id is kept on a timeout, which leaves the destructor to kill and reap the child.
        if (std::chrono::steady_clock::now() > end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Once reaped, the id may go to another process, so the destructor must not signal it.
    process_ = 0;
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace drillbook::e2e
