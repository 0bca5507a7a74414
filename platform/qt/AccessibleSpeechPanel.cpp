/*
 * Builds the speech panel's tree of accessible children. The parts are created together on the
 * first call of child and registered with Qt, while this object keeps their ids and looks them up
 * again on request. Child index, position in parts_ and part number are the same value.
 */
#include "platform/qt/AccessibleSpeechPanel.h"

#include "platform/qt/AccessibleSpeechPart.h"
#include "platform/qt/SpeechPanelWidget.h"

namespace drillbook::platform {

AccessibleSpeechPanel::AccessibleSpeechPanel(SpeechPanelWidget* panel)
    : QAccessibleWidget(panel, QAccessible::Grouping) {}

AccessibleSpeechPanel::~AccessibleSpeechPanel() {
    // Registration handed the parts to Qt's cache, so they are removed through it by id and not
    // with a plain delete.
    for (const QAccessible::Id id : std::as_const(parts_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

SpeechPanelWidget* AccessibleSpeechPanel::Panel() const {
    return static_cast<SpeechPanelWidget*>(widget());
}

int AccessibleSpeechPanel::childCount() const { return AccessibleSpeechPart::kCount; }

QAccessibleInterface* AccessibleSpeechPanel::child(int index) const {
    if (index < 0 || index >= AccessibleSpeechPart::kCount) return nullptr;
    // All parts are made in one go, which keeps parts_ either empty or complete, so a checked
    // index can be used on it directly.
    if (parts_.isEmpty()) {
        for (int part = 0; part < AccessibleSpeechPart::kCount; ++part) {
            parts_.push_back(
                QAccessible::registerAccessibleInterface(new AccessibleSpeechPart(Panel(), part)));
        }
    }
    return QAccessible::accessibleInterface(parts_[index]);
}

int AccessibleSpeechPanel::indexOfChild(const QAccessibleInterface* child) const {
    const auto* part = dynamic_cast<const AccessibleSpeechPart*>(child);
    return part ? part->part() : -1;
}

QAccessibleInterface* AccessibleSpeechPanel::childAt(int x, int y) const {
    for (int i = 0; i < AccessibleSpeechPart::kCount; ++i) {
        QAccessibleInterface* part = child(i);
        // Both the point and the rectangles are in screen pixels. A part with an empty rectangle
        // contains no point and is passed over.
        if (part && part->rect().contains(x, y)) return part;
    }
    return nullptr;
}

}  // namespace drillbook::platform
