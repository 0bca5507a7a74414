/*
 * Acts as the pointer by building Qt mouse events and sending them directly to the widget at a
 * point, so the handlers have run when a call returns. MoveTo remembers the widget and position it
 * last reached; it derives enter and leave events from them, and Click uses them to decide whether
 * a move must come first.
 */
#include "DriverEventInput.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>

namespace drillbook::host {

// childAt gives null where no child lies, and the host itself then takes the event.
QWidget* DriverEventInput::WidgetAt(const QPoint& hostPoint) const {
    QWidget* widget = host_.childAt(hostPoint);
    return widget ? widget : &host_;
}

DriverInput::Target DriverEventInput::At(const QPoint& hostPoint) const {
    return {WidgetAt(hostPoint)};
}

void DriverEventInput::MoveTo(const QPoint& hostPoint) {
    QWidget* target = WidgetAt(hostPoint);
    const QPointF local = target->mapFrom(&host_, QPointF(hostPoint));
    const QPointF global = host_.mapToGlobal(QPointF(hostPoint));
    if (target != hovered_) {
        // A widget destroyed since the last move has cleared this pointer, so it gets no leave
        // event.
        if (hovered_) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(hovered_, &leave);
        }
        QEnterEvent enter(local, local, global);
        QApplication::sendEvent(target, &enter);
        hovered_ = target;
    }
    pointer_ = hostPoint;
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

void DriverEventInput::Click(const QPoint& hostPoint) {
    QWidget* target = WidgetAt(hostPoint);
    // The widget is compared as well as the point, because another widget may have appeared under
    // a resting pointer.
    if (target != hovered_ || hostPoint != pointer_) MoveTo(hostPoint);
    const QPointF local = target->mapFrom(&host_, QPointF(hostPoint));
    const QPointF global = host_.mapToGlobal(QPointF(hostPoint));
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The release goes where the press went, as the pointer's grab makes it; the press may
    // have taken that widget down (a navigation button).
    const QPointer<QWidget> pressed = target;
    QApplication::sendEvent(target, &press);
    if (!pressed) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pressed, &release);
}

}  // namespace drillbook::host
