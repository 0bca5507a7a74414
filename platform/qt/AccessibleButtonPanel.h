#pragma once

#include <QAccessibleWidget>
#include <QMap>
#include <QString>
#include <QVector>

#include "platform/qt/FocusPath.h"

namespace drillbook::platform {

class ButtonPanelWidget;

// A button panel as a screen reader sees it: a group whose children are the text drawn on it
// (AccessiblePanelText), then its reachable buttons (AccessiblePanelButton) with the controls
// it holds among them, in the order the keyboard reaches them (AccessibleOrder), then the
// widgets on it.
class AccessibleButtonPanel : public QAccessibleWidget {
  public:
    explicit AccessibleButtonPanel(ButtonPanelWidget* panel);
    ~AccessibleButtonPanel() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

  private:
    ButtonPanelWidget* Panel() const;
    // The shown buttons and the controls held among them, in reading order.
    QVector<FocusPath::Place> Places() const;

    // The buttons' interfaces, made on first use and kept by Qt's accessibility cache.
    mutable QMap<QString, QAccessible::Id> buttons_;
    mutable QVector<QAccessible::Id> texts_;
};

}  // namespace drillbook::platform
