/*
 * Reads one caption's place, font and colour, draws it on the background panel and keeps the same
 * values in gLabels. Everything is converted before the panel is touched, so a conversion that
 * throws leaves the panel's text style as it was.
 */
#include "config/LabelSettings.h"

#include "config/ConfigurationSteps.h"
#include "support/Utf8.h"

namespace drillbook {

void ApplyLabelSettings(const SettingsCollection& settings, const ConfigurationContext& context,
                        std::int16_t i, const std::string& caption) {
    std::vector<LabelRecord>& labels = context.module.gLabels;
    // The vector ends exactly at i: for i = 3 it has four elements, with earlier records kept.
    labels.resize(static_cast<std::size_t>(i) + 1);

    // The parenthesis opened here is closed by the suffix: i = 2 and ").left" give
    // "label(2).left".
    const std::string key = "label(" + std::to_string(i);
    auto value = [&](const char* suffix) { return GetSetting(settings, key + suffix); };
    const std::int16_t left = WholeOr(value(").left"), 0);
    const std::int16_t top = WholeOr(value(").top"), 0);
    const std::int16_t font = FontIndex(value(").fontname"));
    const std::int16_t size = WholeOr(value(").fontsize"), 8);
    const bool isBold = YesNoOr(value(").fontbold"), false);
    const bool isItalic = YesNoOr(value(").fontitalic"), false);
    const Color foreColor = ColorOr(value(").forecolor"), "rgb(255,0,0)");
    const std::string text = DropFirstAndLast(caption);

    // DrawText receives just place and text, so the style has to be set first.
    ButtonPanel& background = *context.controls.rosBackground;
    background.SetTextFont(font);
    background.SetTextFontSize(size);
    background.SetTextFontBold(isBold);
    background.SetTextFontItalic(isItalic);
    background.SetForeColor(foreColor);
    background.DrawText(left, top, text);

    labels[static_cast<std::size_t>(i)] =
        LabelRecord{font, size, isBold, isItalic, foreColor, left, top, text};
}

}  // namespace drillbook
