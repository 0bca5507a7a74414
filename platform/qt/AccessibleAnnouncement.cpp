/*
 * Answers a screen reader from the form's current announcement and keeps no copy of it. The form
 * is looked up at each query and may be null.
 */
#include "platform/qt/AccessibleAnnouncement.h"

#include "platform/qt/FormWidget.h"

namespace drillbook::platform {

AccessibleAnnouncement::AccessibleAnnouncement(FormWidget* form) : AccessiblePaintedPart(form) {}

FormWidget* AccessibleAnnouncement::Form() const { return static_cast<FormWidget*>(owner_.data()); }

QString AccessibleAnnouncement::text(QAccessible::Text t) const {
    return Form() && t == QAccessible::Name ? Form()->announcement() : QString();
}

QAccessible::State AccessibleAnnouncement::state() const {
    QAccessible::State state;
    state.invalid = !Form();
    // The null test must come first, as the other two call into the form.
    state.invisible = !Form() || !Form()->isVisible() || Form()->announcement().isEmpty();
    state.readOnly = true;
    return state;
}

}  // namespace drillbook::platform
