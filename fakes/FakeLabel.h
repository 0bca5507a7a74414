/*
 * Stands in for a text label, adding caption, font, color and visibility to the geometry held by
 * FakeControl. The screen writes through the setters, and a test reads the public fields, which
 * for the font and the color is the only way because no getters are overridden for them.
 */
#pragma once

#include <string>

#include "fakes/FakeControl.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/Label.h"

namespace drillbook::fakes {

// A text label on the background panel; geometry in twips.
class FakeLabel : public FakeControl<Label> {
  public:
    // Font name, size and weight start as designed. Italic and color are not taken from the layout
    // and start from the defaults at the fields.
    FakeLabel(CallLog& log, const ControlLayout& layout)
        : FakeControl(log, layout),
          visible(layout.visible),
          fontName(layout.fontName),
          fontSize(layout.fontSize),
          fontBold(layout.fontBold) {}

    void SetCaption(const std::string& value) override { Store("Caption", caption, value); }
    std::string Caption() const override { return Read("Caption", caption); }
    void SetFontName(const std::string& value) override { Store("FontName", fontName, value); }
    void SetFontSize(float value) override { Store("FontSize", fontSize, value); }
    void SetFontBold(bool value) override { Store("FontBold", fontBold, value); }
    void SetFontItalic(bool value) override { Store("FontItalic", fontItalic, value); }
    void SetForeColor(Color value) override { Store("ForeColor", foreColor, value); }
    void SetVisible(bool value) override { Store("Visible", visible, value); }
    bool Visible() const override { return Read("Visible", visible); }

    bool visible;
    std::string caption;
    std::string fontName;
    float fontSize;
    bool fontBold;
    bool fontItalic = false;
    Color foreColor = 0;
};

}  // namespace drillbook::fakes
