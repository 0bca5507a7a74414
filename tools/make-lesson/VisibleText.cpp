/*
 * Rewrites a string one code point at a time, replacing those a reader could not see with their
 * hexadecimal number.
 */
#include "VisibleText.h"

#include <QList>
#include <QString>

namespace drillbook::maker {
namespace {

bool ShowsAsNothing(uint c) {
    switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        case QChar::Separator_Space:
            // The plain space alone stays; a no-break space, U+00A0, is replaced.
            return c != U' ';
        default:
            return false;
    }
}

}  // namespace

std::string VisibleText(const std::string& text) {
    QString shown;
    for (const uint c : QString::fromStdString(text).toUcs4()) {
        if (ShowsAsNothing(c)) {
            // Padded to four digits: a line feed becomes <U+000A>, while U+E0001 keeps its five.
            shown += QString("<U+%1>").arg(c, 4, 16, QChar('0')).toUpper();
        } else {
            const char32_t character = c;
            shown += QString::fromUcs4(&character, 1);
        }
    }
    return shown.toStdString();
}

}  // namespace drillbook::maker
