#include "platform/qt/AccessibleButtonPanel.h"

#include "platform/qt/AccessiblePanelButton.h"
#include "platform/qt/ButtonPanelWidget.h"

namespace drillbook::platform {

AccessibleButtonPanel::AccessibleButtonPanel(ButtonPanelWidget* panel)
    : QAccessibleWidget(panel, QAccessible::Grouping) {}

AccessibleButtonPanel::~AccessibleButtonPanel() {
    for (const QAccessible::Id id : std::as_const(buttons_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

ButtonPanelWidget* AccessibleButtonPanel::Panel() const {
    return static_cast<ButtonPanelWidget*>(widget());
}

int AccessibleButtonPanel::childCount() const {
    return static_cast<int>(Panel()->shownButtons().size());
}

QAccessibleInterface* AccessibleButtonPanel::child(int index) const {
    const QStringList names = Panel()->shownButtons();
    if (index < 0 || index >= names.size()) return nullptr;
    const QString& name = names[index];
    auto found = buttons_.find(name);
    if (found == buttons_.end()) {
        found = buttons_.insert(name, QAccessible::registerAccessibleInterface(
                                          new AccessiblePanelButton(Panel(), name)));
    }
    return QAccessible::accessibleInterface(*found);
}

int AccessibleButtonPanel::indexOfChild(const QAccessibleInterface* child) const {
    const auto* button = dynamic_cast<const AccessiblePanelButton*>(child);
    return button ? static_cast<int>(Panel()->shownButtons().indexOf(button->name())) : -1;
}

QAccessibleInterface* AccessibleButtonPanel::childAt(int x, int y) const {
    for (int i = 0; i < childCount(); ++i) {
        QAccessibleInterface* button = child(i);
        if (button && button->rect().contains(x, y)) return button;
    }
    return nullptr;
}

}  // namespace drillbook::platform
