#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/qt/AccessibleControls.h"
#include "platform/qt/Units.h"
#include "screen/controls/ControlLayout.h"
#include "support/Errors.h"

namespace drillbook::platform {

// The widget behind one control, with the control's geometry in its own unit: pixels for the
// controls of the window, twips for those on the background panel. The widget is made at its
// designed place (the layout is in twips) and belongs to its parent widget; the control hides
// it when it goes and leaves its deletion to the event loop, since a control may be destroyed
// from inside one of the widget's own events.
template <typename W>
class ControlWidget {
  public:
    // `unitsPerPixelX/Y`: 1 for pixel geometry, the twips per pixel for twips geometry.
    ControlWidget(W* widget, const ControlLayout& layout, double twipsPerPixelX,
                  double twipsPerPixelY, double unitsPerPixelX, double unitsPerPixelY)
        : widget_(widget), unitsX_(unitsPerPixelX), unitsY_(unitsPerPixelY) {
        const QString name = QString::fromStdString(layout.name);
        widget->setObjectName(name);
        widget->setAccessibleName(SpokenName(name));
        widget->setGeometry(TwipsToPixels(layout.left, twipsPerPixelX),
                            TwipsToPixels(layout.top, twipsPerPixelY),
                            TwipsToPixels(layout.width, twipsPerPixelX),
                            TwipsToPixels(layout.height, twipsPerPixelY));
        widget->setVisible(layout.visible);
    }
    ~ControlWidget() {
        if (!widget_) return;
        widget_->hide();
        widget_->deleteLater();
    }
    ControlWidget(const ControlWidget&) = delete;
    ControlWidget& operator=(const ControlWidget&) = delete;

    // Null once the widget has been destroyed (with its parent, for example).
    W* get() const { return widget_.data(); }
    W& Alive() const {
        if (!widget_) throw Failure("the control's widget has been destroyed");
        return *widget_;
    }

    std::int32_t Left() const { return ToUnits(Alive().x(), unitsX_); }
    std::int32_t Top() const { return ToUnits(Alive().y(), unitsY_); }
    std::int32_t Width() const { return ToUnits(Alive().width(), unitsX_); }
    std::int32_t Height() const { return ToUnits(Alive().height(), unitsY_); }
    void SetLeft(std::int32_t left) { Alive().move(ToPixels(left, unitsX_), Alive().y()); }
    void SetTop(std::int32_t top) { Alive().move(Alive().x(), ToPixels(top, unitsY_)); }
    void SetWidth(std::int32_t width) {
        Alive().resize(std::max(0, ToPixels(width, unitsX_)), Alive().height());
    }
    void SetHeight(std::int32_t height) {
        Alive().resize(Alive().width(), std::max(0, ToPixels(height, unitsY_)));
    }

    // A control counts as visible when it is not hidden itself, whatever its parents are.
    bool Visible() const { return !Alive().isHidden(); }
    void SetVisible(bool visible) { Alive().setVisible(visible); }
    void BringToFront() { Alive().raise(); }

  private:
    static std::int32_t ToUnits(int pixels, double units) {
        return static_cast<std::int32_t>(std::lround(PixelsToTwips(pixels, units)));
    }
    static int ToPixels(std::int32_t value, double units) { return TwipsToPixels(value, units); }

    QPointer<W> widget_;
    double unitsX_;
    double unitsY_;
};

// A control of interface `Interface` standing on a widget of type W: the geometry that every
// control has, in the control's own unit, goes to the widget.
template <typename Interface, typename W>
class PlacedControl : public Interface {
  public:
    void SetLeft(std::int32_t left) override { widget_.SetLeft(left); }
    std::int32_t Left() const override { return widget_.Left(); }
    void SetTop(std::int32_t top) override { widget_.SetTop(top); }
    std::int32_t Top() const override { return widget_.Top(); }
    void SetWidth(std::int32_t width) override { widget_.SetWidth(width); }
    std::int32_t Width() const override { return widget_.Width(); }
    void SetHeight(std::int32_t height) override { widget_.SetHeight(height); }
    std::int32_t Height() const override { return widget_.Height(); }

    // Null once the widget has been destroyed.
    W* Widget() const { return widget_.get(); }

  protected:
    PlacedControl(W* widget, const ControlLayout& layout, double twipsPerPixelX,
                  double twipsPerPixelY, double unitsPerPixelX, double unitsPerPixelY)
        : widget_(widget, layout, twipsPerPixelX, twipsPerPixelY, unitsPerPixelX, unitsPerPixelY) {}

    ControlWidget<W> widget_;
};

}  // namespace drillbook::platform
