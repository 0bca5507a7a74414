#pragma once

#include <QImage>

#include "screen/controls/Picture.h"

namespace drillbook::platform {

// The core's pictures are 32-bit ARGB pixels, exactly QImage::Format_ARGB32.
QImage ToQImage(const Picture& picture);
// An empty pointer gives a null image.
QImage ToQImage(const PicturePtr& picture);
PicturePtr ToPicture(const QImage& image);

}  // namespace drillbook::platform
