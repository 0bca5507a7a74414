/*
 * Stands in for a question or answer button so that tests can drive the screen code and look at
 * what it did. The screen calls the interface methods, which hand a property name and the matching
 * public field to the FakeBase helpers, while a test reads or presets the same fields directly.
 * Click runs the other way, from the test to the handlers. Geometry and visibility come from the
 * layout, the remaining state from the defaults below.
 */
#pragma once

#include <string>

#include "fakes/FakeControl.h"
#include "screen/controls/ChoiceButton.h"
#include "screen/controls/ControlLayout.h"

namespace drillbook::fakes {

// A question or answer button that records its calls and keeps its properties.
class FakeChoiceButton : public FakeControl<ChoiceButton> {
  public:
    // `pixelLayout`: the designed geometry already in pixels.
    FakeChoiceButton(CallLog& log, const ControlLayout& pixelLayout)
        : FakeControl(log, pixelLayout), visible(pixelLayout.visible) {}

    // The learner clicks the button.
    void Click() {
        // The event is noted before the handlers run, so it comes ahead of whatever they cause.
        // Neither clickable nor visible is looked at: the click is delivered even when both are
        // false.
        Event("Click");
        Raise(events.Click);
    }

    void SetCaption(const std::string& value) override { Store("Caption", caption, value); }
    std::string Caption() const override { return Read("Caption", caption); }
    void SetClickable(bool value) override { Store("Clickable", clickable, value); }
    bool Clickable() const override { return Read("Clickable", clickable); }
    void SetStartFontColor(Color value) override { Store("StartFontColor", startFontColor, value); }
    Color StartFontColor() const override { return Read("StartFontColor", startFontColor); }
    void SetFontColor(Color value) override { Store("FontColor", fontColor, value); }
    void SetHiliteColor(Color value) override { Store("HiliteColor", hiliteColor, value); }
    void SetWrongBackColor(Color value) override { Store("WrongBackColor", wrongBackColor, value); }
    void SetButtonPicture(const PicturePtr& value) override {
        Store("ButtonPicture", buttonPicture, value);
    }
    PicturePtr ButtonPicture() const override { return Read("ButtonPicture", buttonPicture); }
    void SetButtonFontSize(float value) override { Store("ButtonFontSize", buttonFontSize, value); }
    void SetFontName(const std::string& value) override { Store("FontName", fontName, value); }
    std::string FontName() const override { return Read("FontName", fontName); }
    void SetMouseIcon(const PicturePtr& value) override { Store("MouseIcon", mouseIcon, value); }
    void SetMousePointer(std::int32_t value) override {
        Store("MousePointer", mousePointer, value);
    }
    void SetVisible(bool value) override { Store("Visible", visible, value); }
    bool Visible() const override { return Read("Visible", visible); }
    void BringToFront() override { Call("BringToFront"); }

    // State, readable and presettable by tests (presetting records nothing).
    std::string caption;
    bool clickable = true;
    // This class overrides a getter only for the first of these colors, so a test checks the other
    // three through the fields.
    Color startFontColor = 0, fontColor = 0, hiliteColor = 0, wrongBackColor = 0;
    PicturePtr buttonPicture;
    float buttonFontSize = 8.25f;
    std::string fontName = "MS Sans Serif";
    PicturePtr mouseIcon;
    std::int32_t mousePointer = 0;
    // Has no default here because the constructor takes it from the layout.
    bool visible;
};

}  // namespace drillbook::fakes
