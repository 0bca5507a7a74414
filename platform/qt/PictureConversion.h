#pragma once

#include <QImage>
#include <QList>

#include "screen/controls/Picture.h"

namespace drillbook::platform {

// The core's pictures are 32-bit ARGB pixels, exactly QImage::Format_ARGB32. The image holds
// the picture's stored block (the whole picture, but for a piece cut beyond its source), which
// belongs at (StoredLeft, StoredTop).
// A copy of the pixels.
QImage ToQImage(const Picture& picture);
// The picture's own pixels, not copied: the image keeps the picture alive and never writes to
// it (a change to the image copies it first). Format_RGB32 when every pixel is opaque, which
// paints faster. An empty pointer gives a null image.
QImage ToQImage(const PicturePtr& picture);
PicturePtr ToPicture(const QImage& image);
// The 256 colours that a palette image's indices stand for, as Qt's conversion to ARGB takes
// them: no colour table is a grey ramp, an index past the table transparent.
QList<QRgb> PaletteColors(const QImage& image);
// Sets every pixel's alpha to opaque: the pixels of a Format_RGB32 image taken as ARGB.
void MakeOpaque(Picture& picture);

}  // namespace drillbook::platform
