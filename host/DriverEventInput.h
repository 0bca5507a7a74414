#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "DriverInput.h"

namespace drillbook::host {

// The driver's pointer without a window system (offscreen): mouse events made here and handed
// to the widget at the point, as Qt would hand a person's; the widgets under other top-level
// windows are not looked at.
class DriverEventInput final : public DriverInput {
  public:
    explicit DriverEventInput(QWidget& host) : host_(host) {}

    Target At(const QPoint& hostPoint) const override;
    void MoveTo(const QPoint& hostPoint) override;
    void Click(const QPoint& hostPoint) override;

  private:
    QWidget* WidgetAt(const QPoint& hostPoint) const;

    QWidget& host_;
    // The widget under the pointer, and where in the host window the pointer is.
    QPointer<QWidget> hovered_;
    QPoint pointer_;
};

}  // namespace drillbook::host
