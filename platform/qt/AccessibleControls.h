#pragma once

namespace drillbook::platform {

// Gives the custom-painted controls their accessible roles (a choice button is a button, a
// button panel and the speech panel are groups, the window is a client area) for screen
// readers; their accessible names are the control names or captions. Installing twice does
// nothing more.
void InstallAccessibleControls();

}  // namespace drillbook::platform
