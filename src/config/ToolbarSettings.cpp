#include "config/ToolbarSettings.h"

#include <string>
#include <string_view>

#include "config/ConfigurationSteps.h"

namespace drillbook {
namespace {

// What the toolbar and the navigation panel share: place, base folder, tooltips, backdrop and
// script file. `key` is both the prefix of the geometry keys and the script file's key.
bool ApplyPanelSettings(const SettingsCollection& settings, const ConfigurationContext& context,
                        ButtonPanel& panel, const std::string& key,
                        const std::string& missingScriptMessage) {
    const modDrillbook& module = context.module;
    std::string v;
    Guarded(v, [&] { panel.BringToFront(); });
    Guarded(v, [&] { panel.SetBaseFolder(WithoutFinalSeparator(module.gScriptPath)); });
    ApplyGeometry(settings, context, key, panel, Placement::Window);
    Guarded(v, [&] { panel.SetShowToolTips(true); });
    // The sizes are read back now, so they include the window block and the keys above.
    Guarded(v, [&] {
        const ButtonPanel& background = *context.controls.rosBackground;
        panel.SetBackdrop(context.controls.Form->GetPicture(), RoundToInt16(background.Width()),
                          RoundToInt16(background.Height()), RoundToInt16(panel.Left()),
                          RoundToInt16(panel.Top()), 1);
    });

    v = GetSetting(settings, key);
    if (v.empty()) {
        Guarded(v, [&] { context.Report(kMissingFile, missingScriptMessage); });
        return false;
    }
    const std::string path = module.gScriptPath + v;
    UseFileOrReport(context, v, path, [&] { panel.LoadScript(path); });
    return true;
}

// Enables a resource button and keeps its resource when the setting gives one.
void ApplyResourceButton(const SettingsCollection& settings, ButtonPanel& panel,
                         std::string_view key, const std::string& button, std::string& resource) {
    std::string v = GetSetting(settings, key);
    if (v.empty()) return;
    Guarded(v, [&] { panel.SetButtonState(button, ButtonState::Up, true); });
    resource = v;
}

}  // namespace

bool ApplyToolbarSettings(const SettingsCollection& settings, const ConfigurationContext& context) {
    // Cleared first, so a failing block or a later run without a resource leaves none behind.
    context.resources.help.clear();
    context.resources.learningStrategies.clear();
    context.resources.cultureTips.clear();

    ButtonPanel& toolbar = *context.controls.rosToolbar;
    if (!ApplyPanelSettings(settings, context, toolbar, "toolbar", "Toolbar script file")) {
        return false;
    }
    ApplyResourceButton(settings, toolbar, "help", "Help", context.resources.help);
    ApplyResourceButton(settings, toolbar, "culturetip", "Culture Tips",
                        context.resources.cultureTips);
    ApplyResourceButton(settings, toolbar, "learningstrategy", "Learning Strategies",
                        context.resources.learningStrategies);
    return true;
}

bool ApplyNavSettings(const SettingsCollection& settings, const ConfigurationContext& context) {
    return ApplyPanelSettings(settings, context, *context.controls.rosNav, "nav",
                              "Nav script file");
}

}  // namespace drillbook
