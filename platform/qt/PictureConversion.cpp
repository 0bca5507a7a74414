/*
 * Converts between the core's pictures and Qt images in both directions. A picture goes out either
 * as a copy of its pixels or as an image that shares them and holds a reference to the picture. An
 * image comes in by one of two ways: palette images are looked up colour by colour, the rest are
 * copied row by row as 32-bit ARGB.
 */
#include "platform/qt/PictureConversion.h"

#include <QList>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace drillbook::platform {

QImage ToQImage(const Picture& picture) {
    if (picture.Empty() || picture.Pixels().empty()) return QImage();
    const int width = picture.StoredWidth();
    QImage image(width, picture.StoredHeight(), QImage::Format_ARGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < picture.StoredHeight(); ++y) {
        // The offset counts pixels, the length bytes: at width 640, row 2 starts at pixel 1280 and
        // takes 2560 bytes.
        std::memcpy(image.scanLine(y),
                    picture.Pixels().data() + static_cast<std::size_t>(y) * width, rowBytes);
    }
    return image;
}

QImage ToQImage(const PicturePtr& picture) {
    if (!picture || picture->Empty() || picture->Pixels().empty()) return QImage();
    const std::vector<std::uint32_t>& pixels = picture->Pixels();
    const bool opaque = std::all_of(pixels.begin(), pixels.end(),
                                    [](std::uint32_t argb) { return (argb >> 24) == 0xFFu; });
    const int width = picture->StoredWidth();
    // The image gets its own PicturePtr on the heap, and Qt calls the cleanup function when the
    // last image sharing this data goes. Without it the pixels could be freed while an image still
    // shows them.
    return QImage(
        reinterpret_cast<const uchar*>(pixels.data()), width, picture->StoredHeight(),
        static_cast<qsizetype>(width) * 4, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32,
        [](void* owner) { delete static_cast<PicturePtr*>(owner); }, new PicturePtr(picture));
}

QList<QRgb> PaletteColors(const QImage& image) {
    QList<QRgb> table = image.colorTable();
    if (table.isEmpty()) {
        for (int i = 0; i < 256; ++i) table.push_back(qRgb(i, i, i));
    }
    // Any byte is then a valid index: a table of 16 colours gains 240 entries of zero, so index
    // 200 reads a transparent colour and not past the end.
    table.resize(256, 0u);
    return table;
}

namespace {

// A palette image's pixels looked up in its colour table straight into the picture, without a
// converted copy of the whole image first.
PicturePtr FromPalette(const QImage& image) {
    const QList<QRgb> table = PaletteColors(image);
    const QRgb* const colors = table.constData();
    auto picture = std::make_shared<Picture>(image.width(), image.height());
    std::uint32_t* out = picture->Pixels().data();
    for (int y = 0; y < image.height(); ++y) {
        // Each source row is fetched anew because Qt pads rows to four bytes: a width of 5 takes 8
        // bytes there, but 5 pixels in the picture.
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) *out++ = colors[row[x]];
    }
    return picture;
}

}  // namespace

PicturePtr ToPicture(const QImage& image) {
    if (image.format() == QImage::Format_Indexed8) return FromPalette(image);
    // ARGB pixels are copied as they are, opaque RGB ones (0xffRRGGBB) with their alpha made
    // whole as the conversion would: neither needs a converted copy of the image first.
    const bool rgb = image.format() == QImage::Format_RGB32;
    const QImage argb = rgb || image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    auto picture = std::make_shared<Picture>(argb.width(), argb.height());
    const std::size_t rowBytes = static_cast<std::size_t>(argb.width()) * 4;
    for (int y = 0; y < argb.height(); ++y) {
        std::memcpy(picture->Pixels().data() + static_cast<std::size_t>(y) * argb.width(),
                    argb.constScanLine(y), rowBytes);
    }
    if (rgb) MakeOpaque(*picture);
    return picture;
}

void MakeOpaque(Picture& picture) {
    // The colour bits stay as they are: 0x00123456 becomes 0xFF123456.
    for (std::uint32_t& argb : picture.Pixels()) argb |= 0xFF000000u;
}

}  // namespace drillbook::platform
