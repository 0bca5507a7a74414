/*
 * Lists the window's children with the announcement at index 0 and the widgets of AccessibleOrder
 * after it, so the count and both lookups are shifted by one. The order is worked out anew at each
 * call, and an index is good only until the window's controls change.
 */
#include "platform/qt/AccessibleForm.h"

#include "platform/qt/AccessibleAnnouncement.h"
#include "platform/qt/AccessibleOrder.h"
#include "platform/qt/FormWidget.h"

namespace drillbook::platform {

AccessibleForm::AccessibleForm(FormWidget* form) : QAccessibleWidget(form, QAccessible::Client) {}

AccessibleForm::~AccessibleForm() {
    // The id stays 0 until child() is first asked for the announcement, so there may be nothing to
    // delete.
    if (announcement_) QAccessible::deleteAccessibleInterface(announcement_);
}

FormWidget* AccessibleForm::Form() const { return static_cast<FormWidget*>(widget()); }

int AccessibleForm::childCount() const {
    return 1 + static_cast<int>(AccessibleOrder(Form()).windowWidgets().size());
}

QAccessibleInterface* AccessibleForm::child(int index) const {
    if (index != kAnnouncement) {
        const QVector<QWidget*> widgets = AccessibleOrder(Form()).windowWidgets();
        return index > 0 && index <= widgets.size()
                   ? QAccessible::queryAccessibleInterface(widgets[index - 1])
                   : nullptr;
    }
    if (!announcement_) {
        announcement_ =
            QAccessible::registerAccessibleInterface(new AccessibleAnnouncement(Form()));
    }
    return QAccessible::accessibleInterface(announcement_);
}

int AccessibleForm::indexOfChild(const QAccessibleInterface* child) const {
    if (dynamic_cast<const AccessibleAnnouncement*>(child)) return kAnnouncement;
    const qsizetype widget = AccessibleOrder(Form()).windowWidgets().indexOf(child->object());
    // The second widget is found at 1 and gives 2; a widget left to its panel is not found and
    // gives -1.
    return widget < 0 ? -1 : static_cast<int>(widget) + 1;
}

}  // namespace drillbook::platform
