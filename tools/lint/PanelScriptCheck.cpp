#include "PanelScriptCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <QImageReader>

#include "FileCheck.h"

namespace drillbook::lint {

namespace {

// The size of a picture that loads.
QSize PictureSize(const std::string& picture) {
    return QImageReader(QString::fromStdString(picture)).size();
}

// A button without a size of its own is as large as its picture (`picture`, invalid without
// one), or 96 x 28 without one.
QSize SizeOf(const platform::PanelScriptButton& button, const QSize& picture) {
    if (button.width > 0 && button.height > 0) return {button.width, button.height};
    return picture.isValid() ? picture : QSize(96, 28);
}

}  // namespace

PanelScriptFindings CheckPanelScript(const std::string& path, const std::string& baseFolder,
                                     const std::string& shownName, int width, int height) {
    PanelScriptFindings findings;
    // The settings' own file check reports a script that is missing or no regular file (a
    // FIFO, which would block the reader).
    if (CheckReadable(path)) return findings;
    std::ifstream in(path, std::ios::binary);
    if (!in) return findings;
    std::ostringstream text;
    text << in.rdbuf();
    const platform::PanelScript script = platform::ParsePanelScript(text.str());
    for (const platform::PanelScriptDiagnostic& problem : script.diagnostics) {
        findings.diagnostics.push_back(
            {shownName, problem.line, Severity::Error, problem.message + "; the line is skipped"});
    }
    // Buttons often share a picture: each is checked and measured once.
    struct PictureCheck {
        std::optional<std::string> problem;
        QSize size;
    };
    std::map<std::string, PictureCheck> checked;
    for (const platform::PanelScriptButton& button : script.buttons) {
        findings.buttonNames.push_back(button.name);
        std::string resolved;
        if (!button.picture.empty()) {
            std::string picture = button.picture;
            std::replace(picture.begin(), picture.end(), '\\', '/');
            resolved = picture.front() == '/' ? picture : baseFolder + picture;
            auto [at, isNew] = checked.try_emplace(resolved);
            if (isNew) {
                at->second.problem = CheckPicture(resolved);
                if (!at->second.problem) at->second.size = PictureSize(resolved);
            }
            if (const auto& problem = at->second.problem) {
                findings.diagnostics.push_back({shownName, button.line, Severity::Error,
                                                "picture \"" + button.picture + "\" of button \"" +
                                                    button.name + "\": " + *problem});
                resolved.clear();
            }
        }
        const QSize size = SizeOf(button, resolved.empty() ? QSize() : checked.at(resolved).size);
        if (button.x < 0 || button.y < 0 || button.x + size.width() > width ||
            button.y + size.height() > height) {
            findings.diagnostics.push_back(
                {shownName, button.line, Severity::Warning,
                 "button \"" + button.name + "\" (" + std::to_string(size.width()) + " x " +
                     std::to_string(size.height()) + " at " + std::to_string(button.x) + "," +
                     std::to_string(button.y) + ") does not fit its panel (" +
                     std::to_string(width) + " x " + std::to_string(height) +
                     "): the panel cuts it"});
        }
    }
    return findings;
}

}  // namespace drillbook::lint
