#pragma once

#include <QRect>

class QPainter;

namespace drillbook::platform {

// Draws the keyboard focus indicator just inside `area`: a black ring with a white ring
// inside it, each one pixel wide. Whatever colours lie under and around it, one of the two
// stands out from them by at least 4.5:1 (no colour is closer than that to both black and
// white), so the focus shows on any picture or face.
void DrawFocusRing(QPainter& painter, const QRect& area);

}  // namespace drillbook::platform
