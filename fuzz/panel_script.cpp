// The button panel's script parser (the "nav" and "toolbar" files of a lesson).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/qt/PanelScript.h"

using namespace drillbook;

namespace {

// The script line that defines `button` in full, and its label line when it has a label.
std::string ScriptLines(const platform::PanelScriptButton& button) {
    // The field order must match what the parser reads. A button "a" with picture "b.png" at
    // 10,20, sized 30 by 40, state 1 and tooltip "Go" becomes "button|a|b.png|10|20|30|40|1|Go".
    std::string lines = "button|" + button.name + "|" + button.picture + "|" +
                        std::to_string(button.x) + "|" + std::to_string(button.y) + "|" +
                        std::to_string(button.width) + "|" + std::to_string(button.height) + "|" +
                        std::to_string(button.state) + "|" + button.tooltip + "\n";
    // Follows the button line because it refers to that button by name. With no label the line is
    // left out, and the button must read back with an empty one.
    if (!button.label.empty()) lines += "label|" + button.name + "|" + button.label + "\n";
    return lines;
}

// A field missing here or in ScriptLines escapes the round trip, so a new one belongs in both.
bool SameButton(const platform::PanelScriptButton& a, const platform::PanelScriptButton& b) {
    return a.name == b.name && a.picture == b.picture && a.x == b.x && a.y == b.y &&
           a.width == b.width && a.height == b.height && a.state == b.state &&
           a.tooltip == b.tooltip && a.label == b.label;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::PanelScript script = platform::ParsePanelScript(text);
    std::set<std::string> names;
    std::string written;
    for (const platform::PanelScriptButton& button : script.buttons) {
        fuzz::Check(!button.name.empty(), "a button has a name");
        // The insertion reports false when the name is already in the set, which catches
        // duplicates across the whole script.
        fuzz::Check(names.insert(button.name).second, "a name stands for one button");
        fuzz::Check(button.picture.find('\\') == std::string::npos,
                    "a picture's folders are separated by slashes");
        fuzz::Check(button.state == 0 || button.state == 1 || button.state == 3,
                    "a button's state is 0, 1 or 3");
        fuzz::Check(button.width >= 0 && button.height >= 0, "a button's size is not negative");
        written += ScriptLines(button);
    }
    int previous = 0;
    for (const platform::PanelScriptDiagnostic& diagnostic : script.diagnostics) {
        fuzz::Check(diagnostic.line > previous, "one diagnostic a line, in line order");
        previous = diagnostic.line;
        fuzz::Check(!diagnostic.message.empty(), "a diagnostic says what is wrong");
    }

    // The buttons, written out again in full, read back as they are.
    const platform::PanelScript again = platform::ParsePanelScript(written);
    // The input itself may have produced diagnostics, but written holds only buttons that the
    // parser accepted, so the second parse must produce none.
    fuzz::Check(again.diagnostics.empty(), "a written-out script has no errors");
    fuzz::Check(again.buttons.size() == script.buttons.size(), "every button reads back");
    // Buttons are compared by position, so their order has to survive the round trip as well as
    // their fields.
    for (std::size_t i = 0; i < again.buttons.size() && i < script.buttons.size(); ++i) {
        fuzz::Check(SameButton(again.buttons[i], script.buttons[i]),
                    "a button reads back with the same fields");
    }
    return 0;
}
