#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

namespace drillbook::platform {

class ButtonPanelWidget;

// One button of a button panel as a screen reader sees it: a push button, or a check box for
// the answer boxes; named by its label, else its tooltip, else its name; checked (a box) or
// pressed (a chosen set) in the down state; disabled with the panel; pressed by its Press
// action as by a click. A panel's buttons are painted, not widgets, so they need their own
// accessible objects.
class AccessiblePanelButton : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    AccessiblePanelButton(ButtonPanelWidget* panel, const QString& name);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const QString& name() const { return name_; }

  private:
    QPointer<ButtonPanelWidget> panel_;
    QString name_;
};

}  // namespace drillbook::platform
