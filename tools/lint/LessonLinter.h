#pragma once

#include <string>
#include <vector>

#include "Diagnostic.h"

namespace drillbook::lint {

struct LintOptions {
    // The folder of the recogniser's language models; empty: the recogniser's own choice
    // ($DRILLBOOK_SR_MODELDIR, else PocketSphinx's model folder).
    std::string modelFolder;
    // The Whisper model: a name on the Hugging Face hub or an absolute folder; empty: the Whisper
    // recogniser's own choice ($DRILLBOOK_SR_WHISPER_MODEL, else its default).
    std::string whisperModel;
};

// Checks the lesson in `lessonFolder` (its settings.ini, its rules.txt and every file they
// name) without running it. Findings are grouped by file, in line order within each.
std::vector<Diagnostic> LintLesson(const std::string& lessonFolder, const LintOptions& options);

bool HasErrors(const std::vector<Diagnostic>& diagnostics);

}  // namespace drillbook::lint
