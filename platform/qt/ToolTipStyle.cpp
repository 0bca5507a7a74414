#include "platform/qt/ToolTipStyle.h"

#include <QRegularExpression>

namespace drillbook::platform {
void ToolTipStyle::SetFontSizeText(const QString& text) {
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d+(?:\\.\\d+)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch()) return;
    const double points = match.captured(1).toDouble();
    if (points > 0) fontPoints = points;
}

void ToolTipStyle::SetDuration(int milliseconds) {
    durationMs = milliseconds > 0 ? milliseconds : 0;
}

}  // namespace drillbook::platform
