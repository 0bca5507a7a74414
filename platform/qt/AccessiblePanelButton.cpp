/*
 * Answers a screen reader's questions about a button by looking it up by name in the panel each
 * time. Nothing about the button is cached here, so the object survives changes to the panel's
 * list and reports the present state. An action goes back to the panel's pressButton, which makes
 * its own checks.
 */
#include "platform/qt/AccessiblePanelButton.h"

#include "platform/qt/ButtonPanelWidget.h"

namespace drillbook::platform {
namespace {

// The answer boxes of the background panel are the panel's check boxes.
bool IsCheckBox(const QString& name) { return name.startsWith("btnCheckBox"); }

}  // namespace

AccessiblePanelButton::AccessiblePanelButton(ButtonPanelWidget* panel, const QString& name)
    : AccessiblePaintedControl(panel), name_(name) {}

ButtonPanelWidget* AccessiblePanelButton::Panel() const {
    return static_cast<ButtonPanelWidget*>(owner_.data());
}

bool AccessiblePanelButton::isValid() const {
    // Stricter than the panel being alive: a button that is off, on another page or with its
    // centre under a picture is not in shownButtons and counts as invalid.
    return Panel() && Panel()->shownButtons().contains(name_);
}

QString AccessiblePanelButton::text(QAccessible::Text t) const {
    const PanelButton* b = Panel() ? Panel()->find(name_) : nullptr;
    if (!b) return {};
    if (t == QAccessible::Name) {
        if (!b->label.isEmpty()) return b->label;
        return b->toolTip.isEmpty() ? b->name : b->toolTip;
    }
    // Without a label the tooltip has already served as the name, so it is not repeated here. A
    // label "Next" with the tooltip "Next page" gives both.
    if (t == QAccessible::Description && !b->label.isEmpty()) return b->toolTip;
    return {};
}

QRect AccessiblePanelButton::rect() const {
    return Panel() ? onScreen(Panel()->buttonRect(name_)) : QRect();
}

QAccessible::Role AccessiblePanelButton::role() const {
    return IsCheckBox(name_) ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State AccessiblePanelButton::state() const {
    QAccessible::State state;
    ButtonPanelWidget* panel = Panel();
    const PanelButton* b = panel ? panel->find(name_) : nullptr;
    // The panel may be gone or the button removed while a screen reader still holds this object.
    if (!b) {
        state.invalid = true;
        return state;
    }
    const bool down = b->state == 1;
    state.disabled = !panel->isEnabled();
    state.invisible = !panel->isVisible();
    state.focusable = true;
    state.focused = panel->focusedButton() == name_;
    if (IsCheckBox(name_)) {
        state.checkable = true;
        state.checked = down;
    } else {
        state.pressed = down;
    }
    return state;
}

QStringList AccessiblePanelButton::actionNames() const { return {pressAction()}; }

void AccessiblePanelButton::doAction(const QString& actionName) {
    if (Panel() && actionName == pressAction()) Panel()->pressButton(name_);
}

}  // namespace drillbook::platform
