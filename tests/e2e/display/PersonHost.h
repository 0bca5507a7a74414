#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace drillbook::e2e {

// drillbook-host started as a person starts it (no driver) on a display, writing its log to
// a file that the test reads: the notices, navigation and toolbar commands, and the sounds the
// tool plays.
class PersonHost {
  public:
    PersonHost(const std::string& display, const std::string& lesson,
               const std::vector<std::string>& arguments = {});
    ~PersonHost();
    PersonHost(const PersonHost&) = delete;
    PersonHost& operator=(const PersonHost&) = delete;

    bool Running() const;
    // The host's process, for a screen reader to find its windows by.
    pid_t Pid() const { return process_; }
    // The log so far, line by line.
    std::vector<std::string> Log() const;
    // Waits until a log line after the first `after` lines contains `text`; its index, or -1
    // when none came within `limit`.
    int WaitForLine(const std::string& text, std::size_t after = 0,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) const;
    std::string LogText() const;

  private:
    std::string folder_;
    std::string logFile_;
    pid_t process_ = 0;
};

}  // namespace drillbook::e2e
