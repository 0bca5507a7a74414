/*
 * Shows a picture on the widget and keeps the source for GetPicture.
 */
#include "platform/qt/QtImage.h"

#include "platform/qt/PictureConversion.h"

namespace drillbook::platform {

void QtImage::SetPicture(const PicturePtr& picture) {
    widget_.Alive().setPicture(ToQImage(picture));
    picture_ = picture;
}

}  // namespace drillbook::platform
