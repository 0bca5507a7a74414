#pragma once

#include <cstdint>

#include "screen/controls/ControlTypes.h"
#include "screen/controls/Picture.h"

namespace drillbook {

// Cuts a rectangle out of a picture into a new picture of its own.
class CPictureClip {
  public:
    // A new cx by cy picture holding the source's pixels from (x, y) on. Pixels of the
    // rectangle that lie outside the source are transparent black (0x00000000). A null handle
    // or a width or height below 1 gives no picture (nullptr). The source is not changed.
    PicturePtr CreatePictureClip(BitmapHandle hBmp, std::int16_t x, std::int16_t y, std::int16_t cx,
                                 std::int16_t cy) const;
};

}  // namespace drillbook
