#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace drillbook::e2e {

// A host program of someone else's started on an X display as a person starts it, with its
// standard output and error in files that the test reads.
class HostProcess {
  public:
    // `environment`: "NAME=VALUE" entries put over the test's own environment.
    HostProcess(const std::string& program, const std::string& display,
                const std::vector<std::string>& environment, const std::string& folder);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool Started() const { return process_ > 0; }
    // How many lines of its standard output are exactly `line`.
    int Count(const std::string& line) const;
    // Waits until `line` has come `times` times on its standard output; false when it did not
    // within `limit`.
    bool WaitForLine(const std::string& line, int times = 1,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    std::string Output() const;
    std::string Errors() const;
    // Its exit status once it has ended by itself within `limit`; nullopt when it was still
    // running (it is then killed) or ended by a signal.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);

  private:
    std::string output_;
    std::string errors_;
    pid_t process_ = 0;
};

}  // namespace drillbook::e2e
