/*
 * Finds where the tool's window lies on a screenshot by comparing sampled pixels with its picture,
 * and counts the pixels of one exact colour inside a rectangle.
 */
#include "SampleOnScreen.h"

namespace drillbook::e2e {
std::optional<QPoint> FindTool(const QImage& screen, const QImage& picture) {
    const QRgb corner = picture.pixel(0, 0);
    for (int y = 0; y + sample::kToolSize.height() <= screen.height(); ++y) {
        for (int x = 0; x + sample::kToolSize.width() <= screen.width(); ++x) {
            if (screen.pixel(x, y) != corner) continue;
            bool edges = true;
            // Twenty rows (0 to 380) are compared in columns 0 and 2, then fifteen columns (0 to
            // 560) in row 2; the first mismatch ends both loops.
            for (int i = 0; i < 400 && edges; i += 20) {
                edges = screen.pixel(x, y + i) == picture.pixel(0, i) &&
                        screen.pixel(x + 2, y + i) == picture.pixel(2, i);
            }
            for (int i = 0; i < 600 && edges; i += 40) {
                edges = screen.pixel(x + i, y + 2) == picture.pixel(i, 2);
            }
            if (edges) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// `rect` must lie within `image`.
int CountColor(const QImage& image, const QRect& rect, QRgb color) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) == color) ++count;
        }
    }
    return count;
}

}  // namespace drillbook::e2e
