/*
 * Sizes given as text go through SetFontPoints as well, so both ways in obey the same limits.
 */
#include "platform/qt/ToolTipStyle.h"

#include <QRegularExpression>

#include <iostream>

namespace drillbook::platform {
void ToolTipStyle::SetFontSizeText(const QString& text) {
    // Spaces may come first but a sign may not: "-5" does not match and changes nothing.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch()) return;
    SetFontPoints(match.captured(1).toDouble());
}

void ToolTipStyle::SetFontPoints(double points) {
    // Written as a negation so that NaN is turned away too.
    if (!(points > 0)) return;
    if (points > kMaxFontPoints) {
        std::cerr << "drillbook: a tooltip font size of " << points << " points is more than "
                  << kMaxFontPoints << "; the tips use " << kMaxFontPoints << '\n';
        points = kMaxFontPoints;
    }
    fontPoints = points;
}

void ToolTipStyle::SetDuration(int milliseconds) {
    durationMs = milliseconds > 0 ? milliseconds : 0;
}

}  // namespace drillbook::platform
