#pragma once

#include <string>

namespace drillbook::lint {

// What a Rules script line is to the tool's own parser.
enum class LineKind {
    Other,
    TotalSet,
    Set,
    Question,
    Answer,
    Audio,
    SrString,
    Resource,
    Notice,
    Fails
};

struct ProbedLine {
    LineKind kind = LineKind::Other;
    // The value the parser stored (question or answer text, file name, speech string), the
    // resource a resource line names, or the notice it sent.
    std::string text;
};

// Runs ParseRules on the line after a question with one answer and tells by what it did to
// the tables and the manager what kind of line it is. So the checker learns every tag and
// value rule from the parser itself.
ProbedLine ProbeLine(const std::string& line);

}  // namespace drillbook::lint
