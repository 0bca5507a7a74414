#include "platform/qt/PictureConversion.h"

#include <cstring>

namespace drillbook::platform {

QImage ToQImage(const Picture& picture) {
    if (picture.Empty() || picture.Pixels().empty()) return QImage();
    const int width = picture.StoredWidth();
    QImage image(width, picture.StoredHeight(), QImage::Format_ARGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < picture.StoredHeight(); ++y) {
        std::memcpy(image.scanLine(y),
                    picture.Pixels().data() + static_cast<std::size_t>(y) * width, rowBytes);
    }
    return image;
}

QImage ToQImage(const PicturePtr& picture) { return picture ? ToQImage(*picture) : QImage(); }

PicturePtr ToPicture(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    auto picture = std::make_shared<Picture>(argb.width(), argb.height());
    const std::size_t rowBytes = static_cast<std::size_t>(argb.width()) * 4;
    for (int y = 0; y < argb.height(); ++y) {
        std::memcpy(picture->Pixels().data() + static_cast<std::size_t>(y) * argb.width(),
                    argb.constScanLine(y), rowBytes);
    }
    return picture;
}

}  // namespace drillbook::platform
