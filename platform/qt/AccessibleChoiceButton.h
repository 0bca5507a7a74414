#pragma once

#include <QAccessibleWidget>

namespace drillbook::platform {

class ChoiceButtonWidget;

// A question or answer button as a screen reader sees it: a button named by its caption (its
// line breaks read as spaces), unavailable while it cannot be clicked, pressed by its Press
// action as by a click, described by the verdict its looks show while it shows one; read
// inside the panel that holds it in reading order (AccessibleOrder), if one does.
class AccessibleChoiceButton : public QAccessibleWidget {
  public:
    explicit AccessibleChoiceButton(ChoiceButtonWidget* button);

    QAccessibleInterface* parent() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

  private:
    ChoiceButtonWidget* Button() const;
};

}  // namespace drillbook::platform
