#pragma once

#include <string>
#include <vector>

#include "Diagnostic.h"

namespace drillbook::lint {

struct LintOptions {
    // The folder holding one recogniser model folder per language.
    std::string modelRoot = DRILLBOOK_SPHINX_MODELS;
};

// Checks the lesson in `lessonFolder` (its settings.ini, its rules.txt and every file they
// name) without running it. Findings are grouped by file, in line order within each.
std::vector<Diagnostic> LintLesson(const std::string& lessonFolder, const LintOptions& options);

bool HasErrors(const std::vector<Diagnostic>& diagnostics);

}  // namespace drillbook::lint
