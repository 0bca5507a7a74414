#include "platform/qt/AccessibleForm.h"

#include "platform/qt/AccessibleAnnouncement.h"
#include "platform/qt/FormWidget.h"

namespace drillbook::platform {

AccessibleForm::AccessibleForm(FormWidget* form) : QAccessibleWidget(form, QAccessible::Client) {}

AccessibleForm::~AccessibleForm() {
    if (announcement_) QAccessible::deleteAccessibleInterface(announcement_);
}

FormWidget* AccessibleForm::Form() const { return static_cast<FormWidget*>(widget()); }

int AccessibleForm::childCount() const { return 1 + QAccessibleWidget::childCount(); }

QAccessibleInterface* AccessibleForm::child(int index) const {
    if (index != kAnnouncement) return QAccessibleWidget::child(index - 1);
    if (!announcement_) {
        announcement_ =
            QAccessible::registerAccessibleInterface(new AccessibleAnnouncement(Form()));
    }
    return QAccessible::accessibleInterface(announcement_);
}

int AccessibleForm::indexOfChild(const QAccessibleInterface* child) const {
    if (dynamic_cast<const AccessibleAnnouncement*>(child)) return kAnnouncement;
    const int widget = QAccessibleWidget::indexOfChild(child);
    return widget < 0 ? -1 : widget + 1;
}

}  // namespace drillbook::platform
