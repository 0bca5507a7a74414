#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drillbook::e2e {

// One run of drillbook-host --driver: what it printed and how it ended.
struct DriverRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // standard output, line by line
    std::string errors;              // standard error

    // The lines that start with `prefix`, in order.
    std::vector<std::string> Starting(const std::string& prefix) const;
    // The index of the first line equal to `line` at or after `from`; -1 when none.
    int Find(const std::string& line, int from = 0) const;
    std::string Transcript() const;
};

// How often `part` occurs in `text` (a host's standard error, say).
long Occurrences(const std::string& text, const std::string& part);

// Runs the host in driver mode on `lesson` with `input` as its commands; `arguments` come
// before the lesson folder, `environment` is added to the test's own. Offscreen, with
// XDG_RUNTIME_DIR as given (when not empty).
DriverRun RunDriver(const std::string& component, const std::string& lesson,
                    const std::string& input, const std::vector<std::string>& arguments = {},
                    const std::map<std::string, std::string>& environment = {});

// The same, with the host started by `wrapper` (a program and its first arguments, such as
// strace and its options; empty: the host itself), and killed after `timeoutMs`.
DriverRun RunDriverUnder(const std::vector<std::string>& wrapper, const std::string& component,
                         const std::string& lesson, const std::string& input,
                         const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, int timeoutMs);

// drillbook-host --driver driven one command at a time, for tests that decide what to do
// next from what the screen shows (the answers are shuffled on every start).
class DriverSession {
  public:
    // The host's standard error goes to the test's own, or into `errorFile` when one is named.
    DriverSession(const std::string& component, const std::string& lesson,
                  const std::vector<std::string>& arguments = {},
                  const std::map<std::string, std::string>& environment = {},
                  const std::string& errorFile = {});
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Sends one command and returns the lines printed up to and including its "ok" or
    // "error ..." line (empty when the host stopped answering).
    std::vector<std::string> Command(const std::string& line);
    // The screen's state as the dump prints it (the JSON after "state ").
    std::string Dump();
    // Ends the input and waits for the host; its exit status.
    int Finish();
    // Sends the host `signal` with its input left open and waits for it; its exit status.
    int Signal(int signal);
    // Everything the host printed so far.
    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Transcript() const;

  private:
    int AwaitExit();

    struct Process;
    std::unique_ptr<Process> process_;
    std::vector<std::string> lines_;
    std::string partial_;
};

}  // namespace drillbook::e2e
