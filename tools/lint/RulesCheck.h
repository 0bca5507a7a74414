#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Diagnostic.h"
#include "tool/RulesCollection.h"

namespace drillbook::lint {

// A value of a script line that names something to check further: an audio file or a
// speech string.
struct LineValue {
    int line = 0;
    std::string value;
};

// What the script names, for the checks of the files and words it names.
struct RulesFindings {
    std::vector<LineValue> audioFiles;
    std::vector<LineValue> speechStrings;
    // The resources (files of the lesson) that resource lines name.
    std::vector<LineValue> resources;
    // The line of each set, in order.
    std::vector<int> setLines;
};

// Checks the script with the tool's own parser: its notices, the lines it ignores (an unknown
// tag, with the nearest tag it knows) and the line that stops it, each with its line number;
// a question whose sound line is missing, so that it takes its first answer's sound; then, when
// it parses to the end, questions with fewer answers than `answerButtons` (and, as a warning,
// more), answers without audio or speech string, sets without questions and a "totalset" that
// disagrees with the set lines. The findings, naming the file `fileName`, are added to
// `diagnostics`: a script of a million lines may have a million, held once.
RulesFindings CheckRules(const RulesCollection& rules, std::int16_t answerButtons,
                         const std::string& fileName, std::vector<Diagnostic>& diagnostics);

}  // namespace drillbook::lint
