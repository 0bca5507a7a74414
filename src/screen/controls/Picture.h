#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/controls/ControlTypes.h"

namespace drillbook {

// A picture object: a bitmap of 32-bit ARGB pixels, row by row from the top-left corner.
// Controls that show the same picture share one object (std::shared_ptr), never a copy.
class Picture {
  public:
    Picture() = default;
    Picture(int width, int height, std::uint32_t fill = 0xFF000000u)
        : width_(width < 0 ? 0 : width),
          height_(height < 0 ? 0 : height),
          pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return pixels_.empty(); }

    std::uint32_t Pixel(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }
    void SetPixel(int x, int y, std::uint32_t argb) {
        pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)] = argb;
    }
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }
    std::vector<std::uint32_t>& Pixels() { return pixels_; }

    // The bitmap handle of this picture.
    BitmapHandle Handle() const { return this; }

    // The point that clicks when the picture is used as a mouse pointer; (-1, -1) when the
    // picture did not come from a cursor file, and a pointer made from it clicks at its centre.
    int HotSpotX() const { return hotSpotX_; }
    int HotSpotY() const { return hotSpotY_; }
    void SetHotSpot(int x, int y) {
        hotSpotX_ = x;
        hotSpotY_ = y;
    }

  private:
    int width_ = 0;
    int height_ = 0;
    int hotSpotX_ = -1;
    int hotSpotY_ = -1;
    std::vector<std::uint32_t> pixels_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace drillbook
