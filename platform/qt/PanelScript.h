#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace drillbook::platform {

// One button of a panel script (docs/panel-script-format.md).
struct PanelScriptButton {
    int line = 0;
    std::string name;
    // Relative to the panel's base folder (or absolute), separated by '/'; may be empty.
    std::string picture;
    int x = 0;
    int y = 0;
    // 0 = the picture's own size.
    int width = 0;
    int height = 0;
    std::int16_t state = 0;
    std::string tooltip;
    std::string label;
};

struct PanelScriptDiagnostic {
    int line = 0;
    std::string message;
};

struct PanelScript {
    // In file order; a repeated name replaces the earlier button in its place.
    std::vector<PanelScriptButton> buttons;
    // One per malformed line, which is skipped.
    std::vector<PanelScriptDiagnostic> diagnostics;
};

// Reads a panel script from its text.
PanelScript ParsePanelScript(std::string_view text);

// "<file>:<line>: error: <message>"
std::string FormatDiagnostic(std::string_view file, const PanelScriptDiagnostic& diagnostic);

}  // namespace drillbook::platform
