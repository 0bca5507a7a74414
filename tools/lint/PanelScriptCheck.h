#pragma once

#include <string>
#include <vector>

#include "Diagnostic.h"
#include "platform/qt/PanelScript.h"

namespace drillbook::lint {

struct PanelScriptFindings {
    std::vector<Diagnostic> diagnostics;
    // The buttons the panel makes of the script, in file order.
    std::vector<std::string> buttonNames;
};

// Reads the panel script at `path` as the panel does: its malformed lines and the button
// pictures that are missing or do not load, each named by the script's line. A picture is
// resolved against `baseFolder` (the panel's base folder, with its separator) unless it is
// absolute; backslashes separate folders as forward slashes do. `shownName` names the script
// in the findings. Buttons that do not fit the panel's `width` x `height` pixels are cut by it.
PanelScriptFindings CheckPanelScript(const std::string& path, const std::string& baseFolder,
                                     const std::string& shownName, int width, int height);

}  // namespace drillbook::lint
