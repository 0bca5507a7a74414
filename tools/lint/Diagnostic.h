#pragma once

#include <string>

namespace drillbook::lint {

enum class Severity { Error, Warning };

// One finding about a lesson file, printed GCC-style: "rules.txt:12: error: message".
// Line 0 stands for the file as a whole and is left out of the text.
struct Diagnostic {
    std::string file;
    int line = 0;
    Severity severity = Severity::Error;
    std::string message;

    std::string ToString() const;
    // Appends the text of ToString to `text`, which a caller printing many findings reuses.
    void AppendTo(std::string& text) const;
    bool operator==(const Diagnostic&) const = default;
};

// A warning of the host's lesson file readers ("<file>:<line>: warning: <message>") as a
// finding about `fileName`.
Diagnostic FromReaderWarning(std::string text, const std::string& fileName);

}  // namespace drillbook::lint
