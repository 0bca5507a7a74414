#pragma once

#include <QAccessibleWidget>
#include <QMap>
#include <QString>
#include <QVector>

namespace drillbook::platform {

class ButtonPanelWidget;

// A button panel as a screen reader sees it: a group whose children are the text drawn on it
// (AccessiblePanelText), then its reachable buttons (AccessiblePanelButton) in the order the
// panel made them.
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

    // The buttons' interfaces, made on first use and kept by Qt's accessibility cache.
    mutable QMap<QString, QAccessible::Id> buttons_;
    mutable QVector<QAccessible::Id> texts_;
};

}  // namespace drillbook::platform
