/*
 * Compares what a dry run recorded about the screen with the space there is and with the script's
 * sets. ControlsOutside tests rectangles: window controls at their recorded size, panel buttons at
 * the size read from their picture file. CheckSetButtons ignores positions and goes by button
 * names, cover pictures and the list of hidden buttons.
 */
#include "ScreenCheck.h"

#include <algorithm>

#include <QImageReader>

namespace drillbook::lint {
namespace {

// Edges may touch: at left 600, a control 40 wide fits an area from 0 to 640, and one 41 wide does
// not.
bool Inside(const PlacedControl& control, const PlacedControl& area) {
    return control.left >= area.left && control.top >= area.top &&
           control.left + control.width <= area.left + area.width &&
           control.top + control.height <= area.top + area.height;
}

PlacedControl WithPictureSize(PlacedControl button) {
    // QImageReader gives an invalid size, -1 by -1, when it cannot tell the picture's size. Raised
    // to 0, such a button is still tested by its position alone.
    const QSize size = QImageReader(QString::fromStdString(button.picture)).size();
    button.width = std::max(0, size.width());
    button.height = std::max(0, size.height());
    return button;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> ControlsOutside(const ScreenLayout& layout) {
    const PlacedControl window{"window", 0, 0, layout.windowWidth, layout.windowHeight, {}};
    std::vector<std::string> outside;
    for (const PlacedControl& control : layout.windowControls) {
        if (!Inside(control, window)) outside.push_back(control.name);
    }
    for (const PlacedControl& button : layout.panelButtons) {
        const PlacedControl sized = WithPictureSize(button);
        // Both tests are needed: a panel that reaches past the window's edge can hold a button
        // that lies outside the window.
        if (!Inside(sized, window) || !Inside(sized, layout.background)) {
            outside.push_back(button.name);
        }
    }
    return outside;
}

std::vector<Diagnostic> CheckSetButtons(
    const DryRun& run, const std::vector<int>& setLines, const std::string& rulesFile,
    const std::string& settingsFile,
    const std::map<std::string, int, CaseInsensitiveLess>& keyLines) {
    std::vector<Diagnostic> found;
    std::vector<std::string> buttons;
    for (const PlacedControl& button : run.layout.panelButtons) buttons.push_back(button.name);
    constexpr int kSetButtons = 5;
    for (int set = 1; set <= kSetButtons; ++set) {
        const std::string name = "btnSet" + std::to_string(set);
        // Sets count from 1 and setLines from 0: with 3 set lines, sets 1 to 3 exist, and set 3
        // has its line at index 2.
        const bool hasSet = static_cast<std::size_t>(set) <= setLines.size();
        const bool hasButton = Contains(buttons, name);
        if (hasSet && !hasButton) {
            found.push_back({rulesFile, setLines[static_cast<std::size_t>(set) - 1],
                             Severity::Error,
                             "set " + std::to_string(set) +
                                 " has no set button: the learner cannot choose it (\"" + name +
                                 ".picture\" is not set)"});
        }
        // Covers 2 and 3 hide the buttons of sets beyond "totalset"; a button switched off by
        // its "visible" setting stays off unless it is set 1's.
        const bool covered =
            (set == 2 || set == 3) && run.coverHasPicture[static_cast<std::size_t>(set) - 2];
        const bool hidden = set > 1 && Contains(run.hiddenButtons, name);
        // With 2 set lines and buttons 1 to 4, button 3 is reported unless coverHasPicture[1] is
        // true or the button is hidden; button 4 has no cover, so only hiding it prevents the
        // finding.
        if (!hasSet && hasButton && !covered && !hidden) {
            const auto line = keyLines.find(name + ".picture");
            found.push_back({settingsFile, line == keyLines.end() ? 0 : line->second,
                             Severity::Error,
                             "set button \"" + name + "\" has no set in " + rulesFile +
                                 " and no cover hides it: pressing it shows \"Invalid "
                                 "subscript.\""});
        }
    }
    return found;
}

}  // namespace drillbook::lint
