#pragma once

#include <QLabel>

#include "platform/qt/ControlWidget.h"
#include "screen/controls/Label.h"

namespace drillbook::platform {

// A text label on the background panel: transparent, its caption wrapped from the top-left
// corner; geometry in twips. Its font starts as the layout's designed font.
class QtLabel : public PlacedControl<Label, QLabel> {
  public:
    QtLabel(QWidget* panel, const ControlLayout& layout, double twipsPerPixelX,
            double twipsPerPixelY);

    void SetCaption(const std::string& caption) override;
    std::string Caption() const override;
    void SetFontName(const std::string& name) override;
    void SetFontSize(float points) override;
    void SetFontBold(bool bold) override;
    void SetFontItalic(bool italic) override;
    void SetForeColor(Color color) override;
    void SetVisible(bool visible) override { widget_.SetVisible(visible); }
    bool Visible() const override { return widget_.Visible(); }

  private:
    void ApplyFont();

    std::string fontName_;
    float fontSize_ = 0.0f;
    bool fontBold_ = false;
    bool fontItalic_ = false;
};

}  // namespace drillbook::platform
