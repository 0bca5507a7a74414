#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace drillbook::platform {

// How a control's tooltips look and when they appear.
struct ToolTipStyle {
    bool show = true;
    QColor foreColor{0, 0, 0};
    QColor backColor{255, 255, 225};
    // An invalid colour draws no shadow.
    QColor shadowColor;
    double fontPoints = 8.0;
    bool fontBold = false;
    // How long the pointer rests on an item before its tip appears, in milliseconds.
    static constexpr int kDelayMs = 700;
    // How long the tip stays up, in milliseconds; 0 = until the pointer leaves the item.
    int durationMs = 0;

    // The largest tip font: a tip is drawn into an image of its size, and a huge font would
    // take the memory of the process.
    static constexpr double kMaxFontPoints = 72.0;

    // "10", "10pt", "10.5 pt": the leading number; anything else leaves the size as it is.
    void SetFontSizeText(const QString& text);
    // A size above kMaxFontPoints becomes kMaxFontPoints, with a warning; 0 or less leaves the
    // size as it is.
    void SetFontPoints(double points);
    // 0 or less keeps the tip up until the pointer leaves.
    void SetDuration(int milliseconds);
};

}  // namespace drillbook::platform
