/*
 * Locates a painted part for a screen reader: the owning widget supplies its window, parent object
 * and screen offset, and the answers turn null or empty once that widget is destroyed.
 */
#include "platform/qt/AccessiblePaintedPart.h"

namespace drillbook::platform {

QWindow* AccessiblePaintedPart::window() const {
    return owner_ ? owner_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessiblePaintedPart::parent() const {
    return owner_ ? QAccessible::queryAccessibleInterface(owner_.data()) : nullptr;
}

QRect AccessiblePaintedPart::onScreen(const QRect& inWidget) const {
    if (!owner_ || inWidget.isEmpty()) return QRect();
    return inWidget.translated(owner_->mapToGlobal(QPoint(0, 0)));
}

}  // namespace drillbook::platform
