#pragma once

#include "screen/controls/ChoiceButton.h"
#include "screen/controls/FormWindow.h"

namespace drillbook {

// Gives `button` the piece of the window's picture that lies under it, at the button's pixel
// rectangle as read back from it, so that the button looks transparent. A window without a
// picture has nothing to cut: the button keeps its picture.
void ClipWindowPictureUnder(const FormWindow& form, ChoiceButton& button);

}  // namespace drillbook
