/*
 * Declares the choice button control, which remembers the colours, font and cursor settings it was
 * given, because a change to one value is sent to the widget together with the others of its
 * group.
 */
#pragma once

#include <QMetaObject>

#include "platform/qt/ChoiceButtonWidget.h"
#include "platform/qt/ControlWidget.h"
#include "screen/controls/ChoiceButton.h"

namespace drillbook::platform {

// A question or answer button on a ChoiceButtonWidget; geometry in pixels of the window.
class QtChoiceButton : public PlacedControl<ChoiceButton, ChoiceButtonWidget> {
  public:
    QtChoiceButton(QWidget* form, const ControlLayout& layout, double twipsPerPixelX,
                   double twipsPerPixelY);
    ~QtChoiceButton() override;

    void SetCaption(const std::string& caption) override;
    std::string Caption() const override;
    void SetClickable(bool clickable) override { widget_.Alive().setClickable(clickable); }
    bool Clickable() const override { return widget_.Alive().clickable(); }
    void SetStartFontColor(Color color) override;
    Color StartFontColor() const override { return startFontColor_; }
    void SetFontColor(Color color) override;
    void SetHiliteColor(Color color) override;
    void SetWrongBackColor(Color color) override;
    void SetButtonPicture(const PicturePtr& picture) override;
    // Gives back the pointer last set, even when it was null or the picture was empty.
    PicturePtr ButtonPicture() const override { return picture_; }
    void SetButtonFontSize(float points) override;
    void SetFontName(const std::string& name) override;
    std::string FontName() const override { return fontName_; }
    void SetMouseIcon(const PicturePtr& icon) override;
    void SetMousePointer(std::int32_t pointer) override;
    void ShowVerdict(Verdict verdict) override;

    void SetVisible(bool visible) override { widget_.SetVisible(visible); }
    bool Visible() const override { return widget_.Visible(); }
    void BringToFront() override { widget_.BringToFront(); }

  private:
    void ApplyColors();
    void ApplyFont();
    void ApplyCursor();

    // Held for the destructor, which ends it while the members still exist.
    QMetaObject::Connection clicked_;
    // The constructor sends all four colours, so these initial values apply until a setter
    // replaces them.
    Color startFontColor_ = 0;
    Color fontColor_ = 0;
    Color hiliteColor_ = 0xFFFFFFu;
    Color wrongBackColor_ = 0x00FF00u;
    PicturePtr picture_;
    std::string fontName_;
    // Still 0 when a font name is set before a size, and passed to FontCatalog::Font as such.
    float fontSize_ = 0.0f;
    // Kept so that a new pointer number can be applied with the icon already given, and the other
    // way round.
    PicturePtr mouseIcon_;
    std::int32_t mousePointer_ = 0;
};

}  // namespace drillbook::platform
