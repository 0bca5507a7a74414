#pragma once

#include <string>
#include <vector>

#include <drillbook/lessonfolder/LessonFileReaders.h>
#include "ConfigurationDryRun.h"
#include "Diagnostic.h"

namespace drillbook::lint {

// Checks a settings file against what the tool's configuration does with it (`run`, a dry
// run of these settings): the notices of the run (named by their key),
// keys the tool never reads (with the nearest key it reads) or reads only when a key the lesson
// leaves empty is set, values that have no effect (and why), malformed colours, captions
// without quotes, and the files the settings name. `lessonFolder` (with its separator) is cut
// from the paths in the messages.
std::vector<Diagnostic> CheckSettings(const host::SettingsFileContents& file,
                                      const LessonFolders& folders, const DryRun& run,
                                      const std::string& fileName, const std::string& lessonFolder);

}  // namespace drillbook::lint
