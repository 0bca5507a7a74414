/*
 * Presents one drawn text by its position in the panel's list of texts. Nothing is copied, so the
 * same index names another text once the panel's list is cleared and filled again.
 */
#include "platform/qt/AccessiblePanelText.h"

#include "platform/qt/ButtonPanelWidget.h"

namespace drillbook::platform {

AccessiblePanelText::AccessiblePanelText(ButtonPanelWidget* panel, int index)
    : AccessiblePaintedPart(panel), index_(index) {}

ButtonPanelWidget* AccessiblePanelText::Panel() const {
    return static_cast<ButtonPanelWidget*>(owner_.data());
}

bool AccessiblePanelText::isValid() const { return Panel() && index_ < Panel()->drawnTextCount(); }

QString AccessiblePanelText::text(QAccessible::Text t) const {
    if (!Panel() || t != QAccessible::Name) return {};
    // Line breaks and runs of spaces become single spaces, so a text drawn over several lines is
    // read as one. An index out of range gives an empty name.
    return Panel()->drawnText(index_).simplified();
}

QRect AccessiblePanelText::rect() const {
    return Panel() ? onScreen(Panel()->drawnTextRect(index_)) : QRect();
}

QAccessible::State AccessiblePanelText::state() const {
    QAccessible::State state;
    state.invalid = !isValid();
    state.invisible = !Panel() || !Panel()->isVisible();
    state.readOnly = true;
    return state;
}

}  // namespace drillbook::platform
