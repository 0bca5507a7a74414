#pragma once

namespace drillbook::platform {

// Gives the custom-painted controls their accessible objects for screen readers: a choice
// button is a button with a Press action, a button panel a group whose painted buttons are
// objects of their own, the speech panel a group, a picture a graphic, the window a client
// area. Installing twice does nothing more.
void InstallAccessibleControls();

}  // namespace drillbook::platform
