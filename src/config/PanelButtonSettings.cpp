/*
 * Builds one page of buttons on the background panel from the settings. After the page is opened,
 * AddButton is tried for the names in kButtons, and its three-way result steers the loop: Yes goes
 * on to the tooltip, the visibility and, for btnNext, the label; No moves to the next name;
 * MissingPicture leaves the function at once. The panel's base folder is shared state that
 * AddButton relies on.
 */
#include "config/PanelButtonSettings.h"

#include <array>
#include <cstdint>
#include <string>

#include "config/ConfigurationSteps.h"

namespace drillbook {
namespace {

constexpr const char* kPage = "Form1";
// Buttons are added in this order, and a missing picture file ends the loop, so the names after it
// are not reached.
constexpr std::array<const char*, 9> kButtons{"btnSet1",      "btnSet2",      "btnSet3",
                                              "btnSet4",      "btnSet5",      "btnCheckBox1",
                                              "btnCheckBox2", "btnCheckBox3", "btnNext"};

// ParseRgb does not throw, so a malformed colour is set as black, whereas a malformed time or
// yes/no throws before its setter is called.
void ApplyToolTipStyle(const SettingsCollection& settings, ButtonPanel& panel) {
    // The size goes to the panel as written.
    WhenSet(settings, "ToolTipFontSize",
            [&](const std::string& v) { panel.SetToolTipFontSize(v); });
    WhenSet(settings, "ToolTipForecolor",
            [&](const std::string& v) { panel.SetToolTipForeColor(ParseRgb(v)); });
    WhenSet(settings, "ToolTipShadowcolor",
            [&](const std::string& v) { panel.SetToolTipShadowColor(ParseRgb(v)); });
    WhenSet(settings, "tooltipbackcolor",
            [&](const std::string& v) { panel.SetToolTipBackColor(ParseRgb(v)); });
    WhenSet(settings, "tooltiptime",
            [&](const std::string& v) { panel.SetToolTipTime(WholeNumber16(v)); });
    WhenSet(settings, "showtooltip",
            [&](const std::string& v) { panel.SetShowToolTips(YesNo(v)); });
}

// A 16-bit key that counts as `fallback` when empty; a value that does not convert counts as
// empty too.
std::int16_t WholeKeyOr(const SettingsCollection& settings, const std::string& key,
                        std::int16_t fallback) {
    // The fallback is stored first and replaced only when the conversion returns, so a text such
    // as "abc" leaves it in place.
    std::int16_t value = fallback;
    std::string v = GetSetting(settings, key);
    Guarded(v, [&] { value = WholeOr(v, fallback); });
    return value;
}

void ApplyNextLabel(const SettingsCollection& settings, ButtonPanel& panel) {
    // Alignments and the font name go to the panel as written.
    WhenSet(settings, "btnNextLabelAlignHorz",
            [&](const std::string& v) { panel.SetLabelAlignHorz(v); });
    WhenSet(settings, "btnNextLabelAlignVert",
            [&](const std::string& v) { panel.SetLabelAlignVert(v); });
    WhenSet(settings, "btnNextLabelFontName",
            [&](const std::string& v) { panel.SetLabelFontName(v); });
    WhenSet(settings, "btnNextLabelFontSize",
            [&](const std::string& v) { panel.SetLabelFontSize(WholeNumber16(v)); });
    WhenSet(settings, "btnNextLabelFontBold",
            [&](const std::string& v) { panel.SetLabelFontBold(YesNo(v)); });
    // The components are read separately, and one that is empty or malformed counts as 0: a red of
    // "255" alone gives 255, 0, 0. Unlike the label keys above, the colour is therefore set even
    // when none of its keys is present.
    const std::int16_t red = WholeKeyOr(settings, "btnNextLabelColorRed", 0);
    const std::int16_t green = WholeKeyOr(settings, "btnNextLabelColorGreen", 0);
    const std::int16_t blue = WholeKeyOr(settings, "btnNextLabelColorBlue", 0);
    // The colour is set for one index per call. Each call has its own guard, so a failure at one
    // index does not stop the rest; v just gives Guarded a text to clear.
    for (std::int16_t k = 1; k <= 6; ++k) {
        std::string v;
        Guarded(v, [&] { panel.SetLabelColor(red, green, blue, k); });
    }
    WhenSet(settings, "btnNextLabelText",
            [&](const std::string& v) { panel.SetButtonLabel("btnNext", v); });
}

// No stands for an empty picture key as well as for a failure while adding; neither ends the
// block.
enum class Added { No, Yes, MissingPicture };

// Adds button `name` when its picture key names a file that exists.
Added AddButton(const SettingsCollection& settings, const ConfigurationContext& context,
                ButtonPanel& panel, const std::string& name) {
    const std::int16_t x = WholeKeyOr(settings, name + ".left", 0);
    const std::int16_t y = WholeKeyOr(settings, name + ".top", 0);
    std::string p = GetSetting(settings, name + ".picture");
    if (p.empty()) return Added::No;

    Added added = Added::No;
    // If something throws before the result is assigned, it stays No and the caller goes on with
    // the next button.
    Guarded(p, [&] {
        // Resolved against the folder the panel itself loads the picture from.
        const std::string path = panel.BaseFolder() + kPathSeparator + p;
        if (context.system.FileExists(path)) {
            // For the picture "next.bmp" at 20, 30 the text is "109,next.bmp,20,30". It carries
            // the name relative to the base folder, while the check above used the full path.
            panel.AddButton(name, "109," + p + "," + std::to_string(x) + "," + std::to_string(y));
            added = Added::Yes;
        } else {
            // The report has its own guard, so that a failing report cannot keep the result from
            // becoming MissingPicture.
            Guarded(p, [&] { context.Report(kMissingFile, p); });
            added = Added::MissingPicture;
        }
    });
    return added;
}

}  // namespace

bool ApplyPanelButtonSettings(const SettingsCollection& settings,
                              const ConfigurationContext& context) {
    ButtonPanel& panel = *context.controls.rosBackground;
    std::string v;
    // This has to precede the loop, because AddButton asks the panel for its base folder to find
    // the pictures. The final separator is removed since AddButton inserts one itself.
    Guarded(v, [&] { panel.SetBaseFolder(WithoutFinalSeparator(context.module.gPicturePath)); });
    Guarded(v, [&] { panel.BeginPage(kPage); });
    ApplyToolTipStyle(settings, panel);

    for (const std::string name : kButtons) {
        const Added added = AddButton(settings, context, panel, name);
        if (added == Added::MissingPicture) return false;
        if (added == Added::No) continue;
        WhenSet(settings, name + ".tooltip",
                [&](const std::string& text) { panel.SetButtonToolTip(name, text); });
        // Switching a button off is how it is hidden.
        WhenSet(settings, name + ".visible", [&](const std::string& visible) {
            // Only a false value acts here; a true one leaves the button in the state it was added
            // with.
            if (!YesNo(visible)) panel.SetButtonState(name, ButtonState::Off, true);
        });
        if (name == "btnNext") ApplyNextLabel(settings, panel);
    }

    Guarded(v, [&] { panel.EndPage(); });
    Guarded(v, [&] { panel.ShowPage(kPage); });
    return true;
}

}  // namespace drillbook
