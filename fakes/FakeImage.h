/*
 * Stands in for a picture control: FakeControl supplies the geometry, and this class adds a
 * picture and a visible flag that tests can read or preset.
 */
#pragma once

#include "fakes/FakeControl.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/Image.h"

namespace drillbook::fakes {

// A picture control on the background panel; geometry in twips.
class FakeImage : public FakeControl<Image> {
  public:
    FakeImage(CallLog& log, const ControlLayout& layout)
        : FakeControl(log, layout), visible(layout.visible) {}

    void SetPicture(const PicturePtr& value) override { Store("Picture", picture, value); }
    PicturePtr GetPicture() const override { return Read("Picture", picture); }
    void SetVisible(bool value) override { Store("Visible", visible, value); }
    bool Visible() const override { return Read("Visible", visible); }

    PicturePtr picture;
    // Set from the layout by the constructor, hence no default here.
    bool visible;
};

}  // namespace drillbook::fakes
