#pragma once

#include <cmath>
#include <cstdint>

namespace drillbook::platform {

// Twips are 1/1440 inch; the screen reports how many make one pixel.
inline int TwipsToPixels(double twips, double twipsPerPixel) {
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

inline double PixelsToTwips(int pixels, double twipsPerPixel) { return pixels * twipsPerPixel; }

}  // namespace drillbook::platform
