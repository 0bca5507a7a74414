/*
 * Starts the host as a child process on a given X display and follows it through its log file. The
 * constructor makes a private temporary folder, builds the child's arguments and environment, and
 * spawns it; the destructor stops and reaps the child before deleting the folder. Log() rereads
 * the whole file on each call, and LogText() and WaitForLine() build on it, so no reading position
 * is kept here.
 */
#include "PersonHost.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace drillbook::e2e {

PersonHost::PersonHost(const std::string& display, const std::string& lesson,
                       const std::vector<std::string>& arguments) {
    char folder[] = "/tmp/drillbook-person-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return;
    folder_ = folder;
    logFile_ = folder_ + "/host.log";
    std::vector<std::string> argv{DRILLBOOK_HOST_EXECUTABLE, "--component", DRILLBOOK_COMPONENT,
                                  "--log", logFile_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back(lesson);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // These entries are dropped, not overridden in place, because a second DISPLAY entry would
        // leave it open which one the host reads. WAYLAND_DISPLAY gets no replacement.
        if (variable.rfind("DISPLAY=", 0) == 0 || variable.rfind("QT_QPA_PLATFORM=", 0) == 0 ||
            variable.rfind("WAYLAND_DISPLAY=", 0) == 0) {
            continue;
        }
        environment.push_back(variable);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> args;
    // The pointers lead into the strings of argv, which must stay alive and unchanged until the
    // spawn below.
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const std::string errors = folder_ + "/host.err";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (posix_spawn(&process_, args[0], &actions, nullptr, args.data(), env.data()) != 0) {
        // After a failed spawn the pid is unspecified; 0 makes Running() false and keeps the
        // destructor from signalling it.
        process_ = 0;
    }
    posix_spawn_file_actions_destroy(&actions);
}

PersonHost::~PersonHost() {
    if (process_ > 0) {
        ::kill(process_, SIGTERM);
        ::waitpid(process_, nullptr, 0);
    }
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

bool PersonHost::Running() const {
    return process_ > 0 && ::waitpid(process_, nullptr, WNOHANG) == 0;
}

std::vector<std::string> PersonHost::Log() const {
    std::vector<std::string> lines;
    std::ifstream file(logFile_);
    std::string line;
    while (std::getline(file, line)) lines.push_back(line);
    return lines;
}

std::string PersonHost::LogText() const {
    std::string text;
    for (const std::string& line : Log()) text += line + "\n";
    return text;
}

int PersonHost::WaitForLine(const std::string& text, std::size_t after,
                            std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The log is read at least once, even with a limit of zero. The index returned counts from the
    // start of the log, not from `after`.
    do {
        const std::vector<std::string> lines = Log();
        for (std::size_t i = after; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < end);
    return -1;
}

}  // namespace drillbook::e2e
