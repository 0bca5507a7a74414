#pragma once

#include <QString>
#include <QVector>

#include "platform/qt/FocusPath.h"

class QWidget;

namespace drillbook::platform {

class ButtonPanelWidget;

// The order in which a screen reader walks the exercise window's controls: the keyboard's
// (the window's focus path). A control that the path reaches between two of a panel's
// buttons (the question and the answers among the sets and the answers' boxes) is read
// inside that panel, where it lies on the screen. Without a path, a panel's buttons are read
// in the order the panel made them and the window's widgets in the order they were made.
class AccessibleOrder {
  public:
    // The order in the exercise window that holds `widget` (the window itself or one of its
    // controls).
    explicit AccessibleOrder(const QWidget* widget);

    // The panel that holds `control` among its buttons; nullptr when none does.
    QWidget* holder(const QWidget* control) const;
    // The window's own widgets in reading order, those a panel holds left out.
    QVector<QWidget*> windowWidgets() const;
    // `panel`'s shown buttons and the widgets it holds, in reading order: a place with an
    // empty button is a widget.
    QVector<FocusPath::Place> panelPlaces(ButtonPanelWidget* panel) const;

  private:
    const QWidget* window_ = nullptr;
    QVector<FocusPath::Place> places_;
};

}  // namespace drillbook::platform
