#include "PanelScriptCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FileCheck.h"

namespace drillbook::lint {

PanelScriptFindings CheckPanelScript(const std::string& path, const std::string& baseFolder,
                                     const std::string& shownName) {
    PanelScriptFindings findings;
    std::ifstream in(path, std::ios::binary);
    if (!in) return findings;  // the settings' own file check reports a missing script
    std::ostringstream text;
    text << in.rdbuf();
    const platform::PanelScript script = platform::ParsePanelScript(text.str());
    for (const platform::PanelScriptDiagnostic& problem : script.diagnostics) {
        findings.diagnostics.push_back(
            {shownName, problem.line, Severity::Error, problem.message + "; the line is skipped"});
    }
    for (const platform::PanelScriptButton& button : script.buttons) {
        findings.buttonNames.push_back(button.name);
        if (button.picture.empty()) continue;
        std::string picture = button.picture;
        std::replace(picture.begin(), picture.end(), '\\', '/');
        const std::string resolved = picture.front() == '/' ? picture : baseFolder + picture;
        if (auto problem = CheckPicture(resolved)) {
            findings.diagnostics.push_back({shownName, button.line, Severity::Error,
                                            "picture \"" + button.picture + "\" of button \"" +
                                                button.name + "\": " + *problem});
        }
    }
    return findings;
}

}  // namespace drillbook::lint
