/*
 * Turns a picture or a pointer number into a Qt cursor; the picture is converted only when the
 * number asks for a custom pointer.
 */
#include "platform/qt/IconCursor.h"

#include <QPixmap>
#include <QWidget>

#include "platform/qt/PictureConversion.h"

namespace drillbook::platform {

QCursor CursorFromPicture(const PicturePtr& picture) {
    if (!picture || picture->Empty()) return QCursor(Qt::ArrowCursor);
    // Both coordinates must be 0 or more to count; otherwise a 32x32 picture clicks at (16, 16).
    const bool hasHotSpot = picture->HotSpotX() >= 0 && picture->HotSpotY() >= 0;
    const int x = hasHotSpot ? picture->HotSpotX() : picture->Width() / 2;
    const int y = hasHotSpot ? picture->HotSpotY() : picture->Height() / 2;
    return QCursor(QPixmap::fromImage(ToQImage(*picture)), x, y);
}

void ApplyControlCursor(QWidget& widget, int mousePointer, const PicturePtr& icon) {
    if (mousePointer == MousePointer::Custom) {
        widget.setCursor(CursorFromPicture(icon));
    } else if (mousePointer == MousePointer::Hourglass) {
        widget.setCursor(Qt::WaitCursor);
    } else {
        // Drops a cursor set by an earlier call, which would otherwise stay on the widget.
        widget.unsetCursor();
    }
}

}  // namespace drillbook::platform
