#pragma once

#include <QRect>

class QWidget;

namespace drillbook::platform {

// Scrolls every scroll area that holds `widget` (a host's MDI area among them) as far as it
// takes for `area` of the widget, and a small margin round it, to be seen in the area's
// viewport; an area larger than the viewport is centred in it. Nothing moves when it is
// already in view.
void ScrollIntoView(QWidget& widget, const QRect& area);

}  // namespace drillbook::platform
