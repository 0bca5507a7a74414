/*
 * Presents painted text and buttons, which are not widgets, as accessible children next to the
 * panel's real child widgets. Child indexes run through three ranges: drawn texts, shown buttons,
 * then child widgets. childCount, child and indexOfChild must agree on that order. Interfaces for
 * painted parts are created when first asked for, and their ids are remembered so that later
 * requests return the same objects.
 */
#include "platform/qt/AccessibleButtonPanel.h"

#include "platform/qt/AccessiblePanelButton.h"
#include "platform/qt/AccessiblePanelText.h"
#include "platform/qt/ButtonPanelWidget.h"

namespace drillbook::platform {

AccessibleButtonPanel::AccessibleButtonPanel(ButtonPanelWidget* panel)
    : QAccessibleWidget(panel, QAccessible::Grouping) {}

// Qt's cache owns the registered interfaces, so they are removed by id instead of being deleted
// directly.
AccessibleButtonPanel::~AccessibleButtonPanel() {
    for (const QAccessible::Id id : std::as_const(buttons_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
    for (const QAccessible::Id id : std::as_const(texts_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

ButtonPanelWidget* AccessibleButtonPanel::Panel() const {
    return static_cast<ButtonPanelWidget*>(widget());
}

int AccessibleButtonPanel::childCount() const {
    return Panel()->drawnTextCount() + static_cast<int>(Panel()->shownButtons().size()) +
           QAccessibleWidget::childCount();
}

QAccessibleInterface* AccessibleButtonPanel::child(int index) const {
    const int texts = Panel()->drawnTextCount();
    if (index >= 0 && index < texts) {
        // Fills the list up to the requested index, so that an interface's place in texts_ equals
        // the text index it was made with.
        while (texts_.size() <= index) {
            texts_.push_back(QAccessible::registerAccessibleInterface(
                new AccessiblePanelText(Panel(), static_cast<int>(texts_.size()))));
        }
        return QAccessible::accessibleInterface(texts_[index]);
    }
    // With 2 texts and 3 buttons, index 4 becomes 2, the third button, and index 5 becomes 3,
    // which is child widget 0. A negative index stays negative and gives null.
    index -= texts;
    const QStringList names = Panel()->shownButtons();
    if (index >= names.size()) return QAccessibleWidget::child(index - names.size());
    if (index < 0) return nullptr;
    const QString& name = names[index];
    // Keyed by name, not position, so a button keeps its interface when others are shown or hidden
    // before it.
    auto found = buttons_.find(name);
    if (found == buttons_.end()) {
        found = buttons_.insert(name, QAccessible::registerAccessibleInterface(
                                          new AccessiblePanelButton(Panel(), name)));
    }
    return QAccessible::accessibleInterface(*found);
}

// The inverse of child. A painted part that is no longer drawn or shown may still have an
// interface, and gets -1.
int AccessibleButtonPanel::indexOfChild(const QAccessibleInterface* child) const {
    if (const auto* text = dynamic_cast<const AccessiblePanelText*>(child)) {
        return text->index() < Panel()->drawnTextCount() ? text->index() : -1;
    }
    const QStringList names = Panel()->shownButtons();
    const int before = Panel()->drawnTextCount() + static_cast<int>(names.size());
    const auto* button = dynamic_cast<const AccessiblePanelButton*>(child);
    if (!button) {
        // The base class counts child widgets from 0, so a found index is moved past the painted
        // parts, while -1 must be passed on unshifted.
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : before + widget;
    }
    const int shown = static_cast<int>(names.indexOf(button->name()));
    return shown < 0 ? -1 : Panel()->drawnTextCount() + shown;
}

QAccessibleInterface* AccessibleButtonPanel::childAt(int x, int y) const {
    // The widgets on the panel (pictures, labels) lie over its buttons and text.
    if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y)) return widget;
    const int painted =
        Panel()->drawnTextCount() + static_cast<int>(Panel()->shownButtons().size());
    // Tests parts in child order, so where two overlap the first one wins, text before buttons.
    for (int i = 0; i < painted; ++i) {
        QAccessibleInterface* part = child(i);
        if (part && part->rect().contains(x, y)) return part;
    }
    return nullptr;
}

}  // namespace drillbook::platform
