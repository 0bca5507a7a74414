#pragma once

#include <cstdint>

#include "screen/controls/Picture.h"

namespace drillbook {

// A picture control on the background panel (the photo, the set covers). Geometry in twips.
class Image {
  public:
    virtual ~Image() = default;

    virtual void SetLeft(std::int32_t left) = 0;
    virtual std::int32_t Left() const = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual std::int32_t Top() const = 0;
    virtual void SetWidth(std::int32_t width) = 0;
    virtual std::int32_t Width() const = 0;
    virtual void SetHeight(std::int32_t height) = 0;
    virtual std::int32_t Height() const = 0;
    virtual void SetPicture(const PicturePtr& picture) = 0;
    virtual PicturePtr GetPicture() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
};

}  // namespace drillbook
