#pragma once

#include <QString>

#include "platform/qt/AccessiblePaintedControl.h"

namespace drillbook::platform {

class ButtonPanelWidget;

// One button of a button panel as a screen reader sees it: a push button, or a check box for
// the answer boxes; named by the caption it shows (a set by its number, an answer's box
// after its answer), described by its tooltip; checked (a box) or pressed (a chosen set) in
// the down state; disabled with the panel; pressed by its Press action as by a click. A
// panel's buttons are painted, not widgets, so they need their own accessible objects.
class AccessiblePanelButton : public AccessiblePaintedControl {
  public:
    AccessiblePanelButton(ButtonPanelWidget* panel, const QString& name);

    bool isValid() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    const QString& name() const { return name_; }

  private:
    ButtonPanelWidget* Panel() const;

    QString name_;
};

}  // namespace drillbook::platform
