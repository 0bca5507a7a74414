#pragma once

#include <QPoint>

#include <memory>

class QWidget;

namespace drillbook::host {

// How the driver's pointer reaches the host's window: it moves and clicks at points of the
// host window, and tells what a click there would reach. Two routes stand behind it: on an X
// display, real X input that the window system hands to whatever window lies there; elsewhere
// (offscreen), mouse events handed straight to the widget at the point.
class DriverInput {
  public:
    // What takes the pointer's input at a point: one of the host's widgets, or, when it is
    // null, what lies there instead.
    struct Target {
        enum class Instead { Nothing, AnotherWindow, OffTheScreen };
        QWidget* widget = nullptr;
        Instead instead = Instead::Nothing;
    };

    virtual ~DriverInput() = default;

    // Real X input when Qt runs on an X display whose server has XTest; otherwise events
    // handed to the widgets.
    static std::unique_ptr<DriverInput> ForPlatform(QWidget& host);

    virtual Target At(const QPoint& hostPoint) const = 0;
    // The pointer moves to the point; the widgets have seen it when this returns.
    virtual void MoveTo(const QPoint& hostPoint) = 0;
    // The left button goes down and up at the point (the pointer moved there first); the
    // widgets have had the click when this returns.
    virtual void Click(const QPoint& hostPoint) = 0;
};

}  // namespace drillbook::host
