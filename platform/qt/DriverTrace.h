#pragma once

#include <functional>
#include <string>

namespace drillbook::platform {

// Where a host's scripted driver hears what the tool does ("play PATH", "sr Record 1",
// "messagebox TEXT"). Nobody listens in normal runs; then Emit does nothing and the pieces
// behave as for a person (a message box waits for its OK).
class DriverTrace {
  public:
    using Sink = std::function<void(const std::string& line)>;

    static void SetSink(Sink sink);
    static bool Active();
    static void Emit(const std::string& line);
    // A text as a JSON string literal, for the arguments of trace lines; bytes that are not
    // UTF-8 become U+FFFD, so the line stays valid JSON whatever a lesson holds.
    static std::string Quote(const std::string& text);
};

}  // namespace drillbook::platform
