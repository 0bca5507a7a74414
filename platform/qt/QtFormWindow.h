#pragma once

#include <QPointer>

#include <cstdint>

#include "platform/qt/FormWidget.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/FormWindow.h"

namespace drillbook::platform {

// The exercise window on a FormWidget. Its outer geometry is that of the widget, or of the
// MDI sub-window that holds it (which has no frame), in twips.
class QtFormWindow : public FormWindow {
  public:
    QtFormWindow(const ControlLayout& layout, double twipsPerPixelX, double twipsPerPixelY);
    // Hides the window and leaves its deletion to the event loop, so the window may be
    // unloaded from inside one of its own widgets' event handlers.
    ~QtFormWindow() override;
    QtFormWindow(const QtFormWindow&) = delete;
    QtFormWindow& operator=(const QtFormWindow&) = delete;

    // Null once the window has been destroyed (for example with the host's MDI area).
    FormWidget* Widget() const { return widget_.data(); }

    float Left() const override;
    void SetLeft(float twips) override;
    float Top() const override;
    void SetTop(float twips) override;
    float Width() const override;
    void SetWidth(float twips) override;
    float Height() const override;
    void SetHeight(float twips) override;
    void Move(float left, float top, float width, float height) override;

    void SetBackColor(Color color) override;
    void SetPicture(const PicturePtr& picture) override;
    PicturePtr GetPicture() const override { return picture_; }
    void SetMouseIcon(const PicturePtr& icon) override { mouseIcon_ = icon; }
    PicturePtr MouseIcon() const override { return mouseIcon_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override;
    void SetVisible(bool visible) override;
    bool Visible() const override;

    WindowHandle Handle() const override;
    std::uint32_t Style() const override { return style_; }
    void SetStyle(std::uint32_t style) override;
    std::uint32_t ExStyle() const override { return exStyle_; }
    void SetExStyle(std::uint32_t exStyle) override;

  private:
    FormWidget& Alive() const;
    // The sub-window holding the form, or the form itself.
    QWidget& Container() const;
    QRect OuterPixels() const;

    QPointer<FormWidget> widget_;
    double twipsPerPixelX_;
    double twipsPerPixelY_;
    PicturePtr picture_;
    PicturePtr mouseIcon_;
    // A window of its own shows in the task bar until the tool joins the host's MDI area.
    std::uint32_t style_ = 0;
    std::uint32_t exStyle_ = WindowStyle::ExAppWindow;
    // Where the keyboard focus was when input was disabled, given back on enabling.
    QPointer<QWidget> savedFocus_;
    // Shown and not yet enabled since: the focus goes into the window when it is.
    bool focusOnEnable_ = false;
};

}  // namespace drillbook::platform
