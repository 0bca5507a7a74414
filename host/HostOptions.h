#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drillbook::host {

// What the host was asked to do on its command line.
struct HostOptions {
    enum class Recognizer { Default, Scripted, PocketSphinx, Whisper };

    bool driver = false;
    // Driver commands from this file instead of standard input.
    std::string script;
    // The component to load; empty = next to the host or the installed one.
    std::string component;
    Recognizer recognizer = Recognizer::Default;
    // With a person: where the log is also written; empty = nowhere.
    std::string log;
    // In driver mode, the real recogniser captures from the sound server's default source
    // instead of the files that `say` names.
    bool microphone = false;
    // Show the log panel from the start (otherwise the View menu shows it).
    bool showLog = false;
    // The lesson folder; empty = let the person choose one.
    std::string lesson;
    // Seeds every random choice of the component (answer orders, feedback sounds), so that a
    // run can be repeated; none = fresh random choices every run.
    std::optional<std::uint64_t> seed;
};

// The options, or the text to print and the exit status when the host should stop at once
// (--help, --version, a bad option).
struct ParsedOptions {
    std::optional<HostOptions> options;
    std::string message;
    int exitCode = 0;
};

ParsedOptions ParseHostOptions(const std::vector<std::string>& arguments);

}  // namespace drillbook::host
