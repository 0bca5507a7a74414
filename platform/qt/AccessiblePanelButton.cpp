#include "platform/qt/AccessiblePanelButton.h"

#include "platform/qt/ButtonPanelWidget.h"

namespace drillbook::platform {
namespace {

// The answer boxes of the background panel are the panel's check boxes.
bool IsCheckBox(const QString& name) { return name.startsWith("btnCheckBox"); }

}  // namespace

AccessiblePanelButton::AccessiblePanelButton(ButtonPanelWidget* panel, const QString& name)
    : panel_(panel), name_(name) {}

bool AccessiblePanelButton::isValid() const {
    return panel_ && panel_->shownButtons().contains(name_);
}

QWindow* AccessiblePanelButton::window() const {
    return panel_ ? panel_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessiblePanelButton::parent() const {
    return panel_ ? QAccessible::queryAccessibleInterface(panel_.data()) : nullptr;
}

QString AccessiblePanelButton::text(QAccessible::Text t) const {
    const PanelButton* b = panel_ ? panel_->find(name_) : nullptr;
    if (!b) return {};
    if (t == QAccessible::Name) {
        if (!b->label.isEmpty()) return b->label;
        return b->toolTip.isEmpty() ? b->name : b->toolTip;
    }
    if (t == QAccessible::Description && !b->label.isEmpty()) return b->toolTip;
    return {};
}

QRect AccessiblePanelButton::rect() const {
    if (!panel_) return {};
    const QRect inPanel = panel_->buttonRect(name_);
    return inPanel.isEmpty() ? QRect() : inPanel.translated(panel_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role AccessiblePanelButton::role() const {
    return IsCheckBox(name_) ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State AccessiblePanelButton::state() const {
    QAccessible::State state;
    const PanelButton* b = panel_ ? panel_->find(name_) : nullptr;
    if (!b) {
        state.invalid = true;
        return state;
    }
    const bool down = b->state == 1;
    state.disabled = !panel_->isEnabled();
    state.invisible = !panel_->isVisible();
    state.focusable = true;
    state.focused = panel_->focusedButton() == name_;
    if (IsCheckBox(name_)) {
        state.checkable = true;
        state.checked = down;
    } else {
        state.pressed = down;
    }
    return state;
}

void* AccessiblePanelButton::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList AccessiblePanelButton::actionNames() const { return {pressAction()}; }

void AccessiblePanelButton::doAction(const QString& actionName) {
    if (panel_ && actionName == pressAction()) panel_->pressButton(name_);
}

}  // namespace drillbook::platform
