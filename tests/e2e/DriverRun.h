#pragma once

#include <map>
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

// Runs the host in driver mode on `lesson` with `input` as its commands; `arguments` come
// before the lesson folder, `environment` is added to the test's own. Offscreen, with
// XDG_RUNTIME_DIR as given (when not empty).
DriverRun RunDriver(const std::string& component, const std::string& lesson,
                    const std::string& input, const std::vector<std::string>& arguments = {},
                    const std::map<std::string, std::string>& environment = {});

}  // namespace drillbook::e2e
