/*
 * Decides whether the difference between two images of the same place is one a person can see.
 * ContrastRatio turns each colour into a relative luminance and compares the two. ShowsFocusRing
 * applies that ratio pixel by pixel along the four edges of a rectangle, and writes the rectangle
 * to stderr when a side falls short.
 */
#include "ScreenAccess.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace drillbook::e2e {
namespace {

double Luminance(QRgb color) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(color)) + 0.7152 * channel(qGreen(color)) +
           0.0722 * channel(qBlue(color));
}

}  // namespace

double ContrastRatio(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The added 0.05 keeps the divisor above zero; black and white give 1.05 / 0.05 = 21, in
    // either order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool ShowsFocusRing(const QImage& focused, const QImage& unfocused, const QRect& area) {
    // How deep into the area the indicator may lie, from its edge.
    constexpr int kBand = 4;
    const auto marked = [&](int x, int y) {
        // Only the bounds of `focused` are checked, so `unfocused` must be at least as large.
        return focused.rect().contains(x, y) &&
               ContrastRatio(focused.pixel(x, y), unfocused.pixel(x, y)) >= 3.0;
    };
    const auto side = [&](bool horizontal, bool far) {
        const int length = horizontal ? area.width() : area.height();
        int seen = 0;
        for (int i = kBand; i < length - kBand; ++i) {
            bool any = false;
            for (int d = 0; d < kBand && !any; ++d) {
                const int across = far ? (horizontal ? area.bottom() - d : area.right() - d)
                                       : (horizontal ? area.top() + d : area.left() + d);
                any = horizontal ? marked(area.left() + i, across) : marked(across, area.top() + i);
            }
            seen += any ? 1 : 0;
        }
        // The corners are left out: a side 100 long has 92 positions and needs 83 of them marked,
        // while one of 8 or fewer never passes.
        const int positions = std::max(1, length - 2 * kBand);
        return seen * 10 >= positions * 9;
    };
    const bool shown =
        side(true, false) && side(true, true) && side(false, false) && side(false, true);
    if (!shown)
        std::cerr << "no focus ring seen around " << area.x() << "," << area.y() << " "
                  << area.width() << "x" << area.height() << "\n";
    return shown;
}

}  // namespace drillbook::e2e
