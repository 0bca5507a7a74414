/*
 * Presents a painted button panel to screen readers as a group of children. The index runs through
 * three ranges: the drawn texts, then the places from AccessibleOrder (painted buttons or
 * widgets), then the children QAccessibleWidget reports. childCount, child and indexOfChild must
 * agree on these ranges. Painted parts get their interfaces when child first needs them, and these
 * are kept by id until the destructor.
 */
#include "platform/qt/AccessibleButtonPanel.h"

#include "platform/qt/AccessibleOrder.h"
#include "platform/qt/AccessiblePanelButton.h"
#include "platform/qt/AccessiblePanelText.h"
#include "platform/qt/ButtonPanelWidget.h"

namespace drillbook::platform {

AccessibleButtonPanel::AccessibleButtonPanel(ButtonPanelWidget* panel)
    : QAccessibleWidget(panel, QAccessible::Grouping) {}

AccessibleButtonPanel::~AccessibleButtonPanel() {
    // These parts were registered by child(), so they are deleted here; interfaces of real widgets
    // are not in either list.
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

QVector<FocusPath::Place> AccessibleButtonPanel::Places() const {
    // Worked out afresh at each call, so an index holds only as long as the panel's places stay
    // the same.
    return AccessibleOrder(Panel()).panelPlaces(Panel());
}

int AccessibleButtonPanel::childCount() const {
    return Panel()->drawnTextCount() + static_cast<int>(Places().size()) +
           QAccessibleWidget::childCount();
}

QAccessibleInterface* AccessibleButtonPanel::child(int index) const {
    const int texts = Panel()->drawnTextCount();
    if (index >= 0 && index < texts) {
        // A new text takes the list's size as its index, so the list is filled without gaps:
        // asking for text 2 first also makes 0 and 1.
        while (texts_.size() <= index) {
            texts_.push_back(QAccessible::registerAccessibleInterface(
                new AccessiblePanelText(Panel(), static_cast<int>(texts_.size()))));
        }
        return QAccessible::accessibleInterface(texts_[index]);
    }
    // With 2 texts and 3 places, index 6 becomes 4, past the places, and asks the base class for
    // its child 1; index -1 becomes -3 and gives null.
    index -= texts;
    const QVector<FocusPath::Place> places = Places();
    if (index >= places.size()) return QAccessibleWidget::child(index - places.size());
    if (index < 0) return nullptr;
    const FocusPath::Place& place = places[index];
    // An empty button name marks a place that is a real widget, which has an interface of its own.
    if (place.button.isEmpty()) return QAccessible::queryAccessibleInterface(place.widget);
    // Kept by name and not by index, so a button keeps its interface when the order changes.
    auto found = buttons_.find(place.button);
    if (found == buttons_.end()) {
        found =
            buttons_.insert(place.button, QAccessible::registerAccessibleInterface(
                                              new AccessiblePanelButton(Panel(), place.button)));
    }
    return QAccessible::accessibleInterface(*found);
}

int AccessibleButtonPanel::indexOfChild(const QAccessibleInterface* child) const {
    if (const auto* text = dynamic_cast<const AccessiblePanelText*>(child)) {
        // A text made earlier can lie beyond the present count; child() would not return it, so it
        // has no index.
        return text->index() < Panel()->drawnTextCount() ? text->index() : -1;
    }
    const QVector<FocusPath::Place> places = Places();
    const auto* button = dynamic_cast<const AccessiblePanelButton*>(child);
    for (qsizetype i = 0; i < places.size(); ++i) {
        const bool same = button
                              ? places[i].button == button->name()
                              : places[i].button.isEmpty() && places[i].widget == child->object();
        if (same) return Panel()->drawnTextCount() + static_cast<int>(i);
    }
    // A painted button missing from the places is no widget either, so the base class is not
    // asked.
    if (button) return -1;
    const int widget = QAccessibleWidget::indexOfChild(child);
    // Reverses the shift in child(): with 2 texts and 3 places, the base class's child 1 is 6.
    return widget < 0 ? -1 : Panel()->drawnTextCount() + static_cast<int>(places.size()) + widget;
}

QAccessibleInterface* AccessibleButtonPanel::childAt(int x, int y) const {
    // The widgets on the panel (pictures, labels) lie over its buttons and text.
    if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y)) return widget;
    // Only the first two ranges are searched, as the base class has already answered for its own
    // children; where parts overlap, the lowest index wins.
    const int painted = Panel()->drawnTextCount() + static_cast<int>(Places().size());
    for (int i = 0; i < painted; ++i) {
        QAccessibleInterface* part = child(i);
        if (part && part->rect().contains(x, y)) return part;
    }
    return nullptr;
}

}  // namespace drillbook::platform
