#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/controls/ControlTypes.h"

namespace drillbook {

// A picture object: a bitmap of 32-bit ARGB pixels, row by row from the top-left corner.
// Controls that show the same picture share one object (std::shared_ptr), never a copy.
// A picture may store only a block of itself: every pixel outside the block is transparent
// black and takes no memory (a piece cut from a picture far larger than the picture).
class Picture {
  public:
    Picture() = default;
    Picture(int width, int height, std::uint32_t fill = 0xFF000000u)
        : Picture(width, height, 0, 0, width, height, fill) {}

    // A picture of width x height that stores the block of storedWidth x storedHeight at
    // (storedLeft, storedTop), cut to the picture, its pixels starting as `fill`.
    static Picture WithStoredBlock(int width, int height, int storedLeft, int storedTop,
                                   int storedWidth, int storedHeight, std::uint32_t fill) {
        return Picture(width, height, storedLeft, storedTop, storedWidth, storedHeight, fill);
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // The block of the picture that holds pixels; Pixels() are its pixels, row by row.
    int StoredLeft() const { return storedLeft_; }
    int StoredTop() const { return storedTop_; }
    int StoredWidth() const { return storedWidth_; }
    int StoredHeight() const { return storedHeight_; }

    std::uint32_t Pixel(int x, int y) const {
        if (!Stored(x, y)) return kTransparent;
        return pixels_[Index(x, y)];
    }
    // Only a pixel of the stored block can be set.
    void SetPixel(int x, int y, std::uint32_t argb) {
        if (Stored(x, y)) pixels_[Index(x, y)] = argb;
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
    static constexpr std::uint32_t kTransparent = 0x00000000u;

    Picture(int width, int height, int storedLeft, int storedTop, int storedWidth, int storedHeight,
            std::uint32_t fill)
        : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height) {
        storedLeft_ = Clamp(storedLeft, width_);
        storedTop_ = Clamp(storedTop, height_);
        storedWidth_ =
            Clamp(storedLeft + (storedWidth < 0 ? 0 : storedWidth), width_) - storedLeft_;
        storedHeight_ =
            Clamp(storedTop + (storedHeight < 0 ? 0 : storedHeight), height_) - storedTop_;
        pixels_.assign(
            static_cast<std::size_t>(storedWidth_) * static_cast<std::size_t>(storedHeight_), fill);
    }
    static int Clamp(int value, int limit) {
        return value < 0 ? 0 : (value > limit ? limit : value);
    }
    bool Stored(int x, int y) const {
        return x >= storedLeft_ && y >= storedTop_ && x < storedLeft_ + storedWidth_ &&
               y < storedTop_ + storedHeight_;
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y - storedTop_) * static_cast<std::size_t>(storedWidth_) +
               static_cast<std::size_t>(x - storedLeft_);
    }

    int width_ = 0;
    int height_ = 0;
    int storedLeft_ = 0;
    int storedTop_ = 0;
    int storedWidth_ = 0;
    int storedHeight_ = 0;
    int hotSpotX_ = -1;
    int hotSpotY_ = -1;
    std::vector<std::uint32_t> pixels_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace drillbook
