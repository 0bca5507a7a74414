/*
 * Draws two nested outlines and puts the painter's own pen, brush and hints back afterwards.
 */
#include "platform/qt/FocusRing.h"

#include <QPainter>

namespace drillbook::platform {

void DrawFocusRing(QPainter& painter, const QRect& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1));
    // A one-pixel outline covers one pixel more than the rectangle's size, so a 10-pixel area
    // needs a 9-pixel rectangle.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(area.adjusted(1, 1, -2, -2));
    painter.restore();
}

}  // namespace drillbook::platform
