#pragma once

#include <QCursor>

class QWidget;

#include "screen/controls/Picture.h"

namespace drillbook::platform {

// A mouse pointer made from a picture: it clicks at the picture's hot spot when it came from a
// cursor file, else at its centre (as an icon used as a pointer does). No picture gives the
// arrow.
QCursor CursorFromPicture(const PicturePtr& picture);

// A control's own mouse pointer: 99 shows `icon` (the arrow without one), 11 the hourglass,
// anything else the cursor of the window under it.
void ApplyControlCursor(QWidget& widget, int mousePointer, const PicturePtr& icon);

}  // namespace drillbook::platform
