/*
 * Configures one answer button in two phases: the texts of its numbered keys are converted into
 * locals, with defaults for empty ones, and then the setters run. A value that fails to convert
 * therefore leaves the button's geometry, fonts and colours as they were, although the button has
 * already been raised to the front. The window's mouse icon and picture are read here, so both
 * must be in place before the call.
 */
#include "config/AnswerButtonSettings.h"

#include "config/ButtonBackdrop.h"
#include "config/ConfigurationSteps.h"

namespace drillbook {

void ApplyAnswerButtonSettings(const SettingsCollection& settings,
                               const ConfigurationContext& context, std::int16_t i,
                               const std::string& leftValue) {
    FormControls& controls = context.controls;
    ChoiceButton& button = controls.btnAnswer(i);
    button.BringToFront();

    // The parenthesis stays open because each suffix closes it: for i = 2, ").top" completes the
    // key "btnAnswer(2).top".
    const std::string key = "btnAnswer(" + std::to_string(i);
    auto value = [&](const char* suffix) { return GetSetting(settings, key + suffix); };
    const std::int16_t left = WholeNumber16(leftValue);
    const std::int16_t top = WholeOr(value(").top"), 0);
    const std::int16_t width = WholeOr(value(").width"), 100);
    const std::int16_t height = WholeOr(value(").height"), 100);
    std::string fontName = value(").fontname");
    if (fontName.empty()) fontName = button.FontName();
    const std::int16_t size = WholeOr(value(").fontsize"), 8);
    const Color startColor = ColorOr(value(").startfontcolor"), "rgb(0,0,0)");
    const Color hiliteColor = ColorOr(value(").hilitecolor"), "rgb(255,0,0)");
    const Color wrongColor = ColorOr(value(").wrongBGcolor"), "rgb(0,255,0)");
    // One colour for all answer buttons: the button configured last decides.
    context.module.gAnswerRightColor = ColorOr(value(").rightcolor"), "rgb(255,255,255)");
    // Hidden unless the settings show it; the question display reveals what it needs.
    const bool visible = YesNoOr(value(").visible"), false);

    button.SetLeft(left);
    button.SetTop(top);
    button.SetWidth(width);
    button.SetHeight(height);
    button.SetFontName(fontName);
    button.SetButtonFontSize(size);
    button.SetStartFontColor(startColor);
    button.SetHiliteColor(hiliteColor);
    button.SetWrongBackColor(wrongColor);
    button.SetFontColor(startColor);
    button.SetMouseIcon(controls.Form->MouseIcon());
    button.SetMousePointer(MousePointer::Custom);
    button.SetVisible(visible);
    // Must follow the geometry setters, because the rectangle to cut is read back from the button.
    ClipWindowPictureUnder(*controls.Form, button);
}

}  // namespace drillbook
