/*
 * Joins the screen's Image interface to a PictureWidget, with PlacedControl doing the placing. The
 * widget gets a converted QImage, while the picture as given stays here, so GetPicture needs no
 * conversion back.
 */
#pragma once

#include "platform/qt/ControlWidget.h"
#include "platform/qt/PictureWidget.h"
#include "screen/controls/Image.h"

namespace drillbook::platform {

// A picture control on the background panel; geometry in twips.
class QtImage : public PlacedControl<Image, PictureWidget> {
  public:
    QtImage(QWidget* panel, const ControlLayout& layout, double twipsPerPixelX,
            double twipsPerPixelY)
        : PlacedControl(new PictureWidget(panel), layout, twipsPerPixelX, twipsPerPixelY,
                        twipsPerPixelX, twipsPerPixelY) {}

    void SetPicture(const PicturePtr& picture) override;
    PicturePtr GetPicture() const override { return picture_; }
    void SetVisible(bool visible) override { widget_.SetVisible(visible); }
    bool Visible() const override { return widget_.Visible(); }

  private:
    // Replaced only after the widget has taken the new image.
    PicturePtr picture_;
};

}  // namespace drillbook::platform
