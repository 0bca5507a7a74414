#pragma once

#include <QImage>
#include <QRect>
#include <QString>

namespace drillbook::platform {

// One button of a button panel, in the panel's pixels.
struct PanelButton {
    QString name;
    QString page;
    // Null: drawn as a plain raised button with its label or name.
    QImage picture;
    QRect rect;
    // 0 up, 1 down (drawn pressed), 3 off (not drawn, no presses).
    qint16 state = 0;
    QString toolTip;
    QString label;
};

}  // namespace drillbook::platform
