/*
 * Plays the exercise window for tests without opening a real one. Property calls work on public
 * fields that a test can also read or preset, and the style words are kept as plain numbers. The
 * constructor and the destructor both write to the log, so the log has to exist before the window
 * and outlive it.
 */
#pragma once

#include "fakes/FakeBase.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/ControlTypes.h"
#include "screen/controls/FormWindow.h"

namespace drillbook::fakes {

// The exercise window, logged as "Form"; outer geometry in twips, starting at the designed
// client size. Its handle is the double itself. It starts as a top-level application window.
class FakeFormWindow : public FormWindow, public FakeBase {
  public:
    static constexpr std::uint32_t kInitialStyle = 0x16CF0000u;    // visible overlapped window
    static constexpr std::uint32_t kInitialExStyle = 0x00040100u;  // app window, window edge

    // The whole-number layout becomes float here; values up to 16,777,216 convert exactly, so
    // tests can compare the starting geometry without a tolerance.
    FakeFormWindow(CallLog& log, const ControlLayout& layout)
        : FakeBase(log, "Form"),
          left(static_cast<float>(layout.left)),
          top(static_cast<float>(layout.top)),
          width(static_cast<float>(layout.width)),
          height(static_cast<float>(layout.height)) {
        // Ties this object's address to a name in the log; Handle gives out the same pointer.
        log.Name(this, "Form");
    }
    // The body runs before the FakeBase part is destroyed, so Log() can still be used here.
    ~FakeFormWindow() override { Log().Add("Form.Unloaded"); }

    float Left() const override { return Read("Left", left); }
    void SetLeft(float value) override { Store("Left", left, value); }
    float Top() const override { return Read("Top", top); }
    void SetTop(float value) override { Store("Top", top, value); }
    float Width() const override { return Read("Width", width); }
    void SetWidth(float value) override { Store("Width", width, value); }
    float Height() const override { return Read("Height", height); }
    void SetHeight(float value) override { Store("Height", height, value); }
    void Move(float l, float t, float w, float h) override {
        // One entry covers the whole move. The fields are then assigned directly rather than
        // through Store, so a move is not mistaken for four separate property changes.
        Call("Move", l, t, w, h);
        left = l;
        top = t;
        width = w;
        height = h;
    }
    void SetBackColor(Color value) override { Store("BackColor", backColor, value); }
    void SetPicture(const PicturePtr& value) override { Store("Picture", picture, value); }
    PicturePtr GetPicture() const override { return Read("Picture", picture); }
    void SetMouseIcon(const PicturePtr& value) override { Store("MouseIcon", mouseIcon, value); }
    PicturePtr MouseIcon() const override { return Read("MouseIcon", mouseIcon); }
    void SetEnabled(bool value) override { Store("Enabled", enabled, value); }
    bool Enabled() const override { return Read("Enabled", enabled); }
    void SetVisible(bool value) override { Store("Visible", visible, value); }
    bool Visible() const override { return Read("Visible", visible); }
    WindowHandle Handle() const override {
        Check("Handle");
        // The method is const, so the cast is needed to give out the object as a handle that can
        // be changed through.
        return const_cast<FakeFormWindow*>(this);
    }
    std::uint32_t Style() const override { return Read("Style", style); }
    void SetStyle(std::uint32_t value) override { Store("Style", style, value); }
    std::uint32_t ExStyle() const override { return Read("ExStyle", exStyle); }
    void SetExStyle(std::uint32_t value) override { Store("ExStyle", exStyle, value); }

    float left, top, width, height;
    Color backColor = 0xF0F0F0u;
    PicturePtr picture;
    PicturePtr mouseIcon;
    bool enabled = true;
    // Kept apart from style: SetVisible leaves the style bits alone, and SetStyle leaves this flag
    // alone.
    bool visible = false;
    std::uint32_t style = kInitialStyle;
    std::uint32_t exStyle = kInitialExStyle;
};

}  // namespace drillbook::fakes
