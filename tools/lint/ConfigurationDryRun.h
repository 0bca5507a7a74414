#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "config/modDrillbook.h"
#include "tool/SettingsCollection.h"

namespace drillbook::lint {

// The folders the host hands out for a lesson, each ending with its separator.
struct LessonFolders {
    std::string pictures;
    std::string scripts;
    std::string audio;
    std::string speech;
    std::string anim;
};

// A file the configuration asked for, and the settings key whose value named it (empty when
// no key's value ends the path).
struct FileUse {
    std::string path;
    bool picture = false;  // loaded as a picture, not only tested for existence
    std::string key;
};

// What the tool's own LoadConfiguration did with a settings collection, run against inert
// controls: every file is taken to exist and every picture to load, so that all blocks run.
struct DryRun {
    bool loaded = false;
    std::vector<std::pair<std::int32_t, std::string>> notices;
    // Every key the tool looked up, once each, spelt as the tool spells it.
    std::vector<std::string> keysRead;
    std::vector<FileUse> files;
    modDrillbook module;
    std::int16_t answerButtons = 0;
    // Everything the run did to the controls and the module state, for comparing two runs.
    std::string trace;
};

// Runs LoadConfiguration on `settings` with `start` as the module state it begins from.
DryRun RunConfiguration(const SettingsCollection& settings, const LessonFolders& folders,
                        const modDrillbook& start = modDrillbook());

}  // namespace drillbook::lint
