#include "support/CPictureClip.h"

#include <algorithm>
#include <memory>

namespace drillbook {

PicturePtr CPictureClip::CreatePictureClip(BitmapHandle hBmp, std::int16_t x, std::int16_t y,
                                           std::int16_t cx, std::int16_t cy) const {
    if (hBmp == nullptr || cx < 1 || cy < 1) return nullptr;
    // The part of the rectangle inside the source, in source coordinates. Only that part is
    // stored: the rest is transparent, however large the rectangle.
    const int left = std::max<int>(x, 0);
    const int top = std::max<int>(y, 0);
    const int right = std::min(x + cx, hBmp->Width());
    const int bottom = std::min(y + cy, hBmp->Height());
    auto clip = std::make_shared<Picture>(
        Picture::WithStoredBlock(cx, cy, left - x, top - y, std::max(right - left, 0),
                                 std::max(bottom - top, 0), 0x00000000u));
    for (int sy = top; sy < bottom; ++sy) {
        for (int sx = left; sx < right; ++sx) clip->SetPixel(sx - x, sy - y, hBmp->Pixel(sx, sy));
    }
    return clip;
}

}  // namespace drillbook
