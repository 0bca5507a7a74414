#pragma once

#include <string>
#include <vector>

#include "ConfigurationDryRun.h"
#include "Diagnostic.h"
#include "LessonFileReaders.h"

namespace drillbook::lint {

// Checks a settings file against what the tool's configuration does with it (`run`, a dry
// run of these settings): the reader's warnings, the notices of the run, keys the tool never
// reads (with the nearest key it reads), values that have no effect because they do not
// convert, and the files the settings name. `lessonFolder` (with its separator) is cut from
// the paths in the messages.
std::vector<Diagnostic> CheckSettings(const host::SettingsFileContents& file,
                                      const LessonFolders& folders, const DryRun& run,
                                      const std::string& fileName, const std::string& lessonFolder);

}  // namespace drillbook::lint
