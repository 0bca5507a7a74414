#include "platform/qt/ScrollIntoView.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace drillbook::platform {
namespace {

// Room left round the area, so that its focus ring is not at the viewport's very edge.
constexpr int kMargin = 8;

// How far the view must move along one axis for [low, high] to lie within [0, extent).
int Shift(int low, int high, int extent) {
    if (high - low + 1 > extent) return (low + high) / 2 - extent / 2;
    if (high >= extent) return high - extent + 1;
    if (low < 0) return low;
    return 0;
}

}  // namespace

void ScrollIntoView(QWidget& widget, const QRect& area) {
    for (QWidget* w = widget.parentWidget(); w; w = w->parentWidget()) {
        auto* scroll = qobject_cast<QAbstractScrollArea*>(w);
        if (!scroll || !scroll->viewport()->isAncestorOf(&widget)) continue;
        QWidget* viewport = scroll->viewport();
        const QRect wanted = QRect(widget.mapTo(viewport, area.topLeft()), area.size())
                                 .adjusted(-kMargin, -kMargin, kMargin, kMargin);
        const int dx = Shift(wanted.left(), wanted.right(), viewport->width());
        const int dy = Shift(wanted.top(), wanted.bottom(), viewport->height());
        // A right-to-left area counts its horizontal scroll from the right.
        QScrollBar* across = scroll->horizontalScrollBar();
        across->setValue(across->value() + (scroll->isRightToLeft() ? -dx : dx));
        QScrollBar* down = scroll->verticalScrollBar();
        down->setValue(down->value() + dy);
    }
}

}  // namespace drillbook::platform
