#pragma once

#include <QAccessibleActionInterface>

#include "platform/qt/AccessiblePaintedPart.h"

namespace drillbook::platform {

// A painted part that a person can use: its actions (Press, Toggle) are offered to screen
// readers whenever it names any; it has no key bindings of its own.
class AccessiblePaintedControl : public AccessiblePaintedPart, public QAccessibleActionInterface {
  public:
    using AccessiblePaintedPart::AccessiblePaintedPart;

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface && !actionNames().isEmpty()
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

}  // namespace drillbook::platform
