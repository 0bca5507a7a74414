#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/modDrillbook.h"
#include "tool/SettingsCollection.h"

namespace drillbook::lint {

// The module state a tool begins with, made once: each new one seeds its random generator
// from the system's entropy source, which takes longer than a dry run, and the checks run
// hundreds of them.
const modDrillbook& FreshModule();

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

// A control where the learner sees and clicks it, in pixels of the window's client area. A
// background panel button is as large as its picture, which the dry run does not load.
struct PlacedControl {
    std::string name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string picture;  // for a background panel button: the path of its picture
};

// Where the configuration put the window and the controls the learner works with.
struct ScreenLayout {
    int windowWidth = 0;
    int windowHeight = 0;
    PlacedControl background;
    // In the window: the question and answer buttons, the speech panel, the toolbar and the
    // navigation panel.
    std::vector<PlacedControl> windowControls;
    // On the background panel, at their place in the window.
    std::vector<PlacedControl> panelButtons;
};

// What the tool's own LoadConfiguration did with a settings collection, run against inert
// controls: every file is taken to exist and every picture to load, so that all blocks run.
struct DryRun {
    bool loaded = false;
    std::vector<std::pair<std::int32_t, std::string>> notices;
    // Every key the tool looked up, once each, spelt as the tool spells it.
    std::vector<std::string> keysRead;
    std::vector<FileUse> files;
    modDrillbook module = FreshModule();
    std::int16_t answerButtons = 0;
    ScreenLayout layout;
    // The panel scripts the navigation panel and the toolbar load (empty: none).
    std::string navScript;
    std::string toolbarScript;
    // The resources the toolbar's "Help", "Culture Tips" and "Learning Strategies" open.
    std::vector<std::string> toolbarResources;
    // The background panel's buttons that are switched off (hidden).
    std::vector<std::string> hiddenButtons;
    // The longest utterance the recogniser takes, in seconds (0: the configuration did not
    // get as far as setting it).
    double utteranceTimeout = 0;
    // The set covers (2 and 3) that have a picture to cover a set button with.
    std::array<bool, 2> coverHasPicture{};
    // Everything the run did to the controls and the module state, for comparing two runs.
    std::string trace;
};

// A setting given another value for one dry run.
struct SettingChange {
    std::string key;
    std::string value;
};

// Runs LoadConfiguration on `settings`, with `change` made to them if given, with `start` as
// the module state it begins from. The run works on a copy of the settings: a change costs
// no second one.
DryRun RunConfiguration(const SettingsCollection& settings, const LessonFolders& folders,
                        const modDrillbook& start = FreshModule(),
                        const std::optional<SettingChange>& change = std::nullopt);

}  // namespace drillbook::lint
