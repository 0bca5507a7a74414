/*
 * Answers a screen reader's questions about one choice button, reading caption, verdict and
 * clickability from the widget at each call and leaving the rest to QAccessibleWidget. It keeps no
 * copy of them, so nothing here needs refreshing when the button changes.
 */
#include "platform/qt/AccessibleChoiceButton.h"

#include "platform/qt/AccessibleOrder.h"
#include "platform/qt/ChoiceButtonWidget.h"

namespace drillbook::platform {

AccessibleChoiceButton::AccessibleChoiceButton(ChoiceButtonWidget* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

ChoiceButtonWidget* AccessibleChoiceButton::Button() const {
    return static_cast<ChoiceButtonWidget*>(widget());
}

QAccessibleInterface* AccessibleChoiceButton::parent() const {
    // The window's child list leaves out a button that a panel holds, so the button must name that
    // panel as its parent; otherwise walking up the tree and walking down it would disagree.
    if (QWidget* panel = AccessibleOrder(Button()).holder(Button())) {
        return QAccessible::queryAccessibleInterface(panel);
    }
    return QAccessibleWidget::parent();
}

QString AccessibleChoiceButton::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && !Button()->caption().isEmpty()) {
        return Button()->caption().simplified();
    }
    if (t == QAccessible::Description && !Button()->verdict().isEmpty()) {
        return Button()->verdict();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleChoiceButton::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (!Button()->clickable()) state.disabled = true;
    return state;
}

QStringList AccessibleChoiceButton::actionNames() const {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleChoiceButton::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        Button()->click();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

}  // namespace drillbook::platform
