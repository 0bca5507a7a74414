/*
 * Reads the button's rectangle back as 16-bit whole numbers, cuts it from the window picture and
 * hands the result to the button. A coordinate outside that range throws before the button is
 * changed.
 */
#include "config/ButtonBackdrop.h"

#include <cstdint>

#include "config/Conversions.h"
#include "support/CPictureClip.h"

namespace drillbook {

void ClipWindowPictureUnder(const FormWindow& form, ChoiceButton& button) {
    const PicturePtr picture = form.GetPicture();
    if (!picture) return;
    std::int16_t x = RoundToInt16(button.Left());
    std::int16_t y = RoundToInt16(button.Top());
    std::int16_t cx = RoundToInt16(button.Width());
    std::int16_t cy = RoundToInt16(button.Height());
    CPictureClip clip;
    button.SetButtonPicture(clip.CreatePictureClip(picture->Handle(), x, y, cx, cy));
}

}  // namespace drillbook
