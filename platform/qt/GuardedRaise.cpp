#include "platform/qt/GuardedRaise.h"

#include <cstdio>
#include <string>

#include "platform/qt/DriverTrace.h"

namespace drillbook::platform {

void ReportEscapedFailure(std::string_view control, std::string_view event, std::string_view what) {
    const std::string text =
        "in " + std::string(control) + "." + std::string(event) + ": " + std::string(what);
    std::fprintf(stderr, "drillbook: error %s\n", text.c_str());
    // The driver writes a command that failed as "error TEXT"; an escaped failure reads the same.
    DriverTrace::Emit("error " + text);
}

}  // namespace drillbook::platform
