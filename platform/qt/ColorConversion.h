/*
 * Converts colours both ways by shifting bytes; alpha and bits above the low 24 are dropped. For
 * example, 255 is pure red and 65280 pure green.
 */
#pragma once

#include <QColor>

#include "screen/controls/ControlTypes.h"

namespace drillbook::platform {

// Colours are red + 256 * green + 65536 * blue.
inline QColor ToQColor(Color color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

inline Color FromQColor(const QColor& color) {
    return static_cast<Color>(color.red()) | (static_cast<Color>(color.green()) << 8) |
           (static_cast<Color>(color.blue()) << 16);
}

}  // namespace drillbook::platform
