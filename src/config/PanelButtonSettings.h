#pragma once

#include "config/ConfigurationContext.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// The last stretch of the client block: the background panel's tooltip style, then its set
// buttons, check boxes and Next button, added one by one on the page "Form1", with the Next
// button's label. False, after the notice (5, picture value), when a button names a picture
// file that is missing: the block ends there, the page neither ended nor shown.
bool ApplyPanelButtonSettings(const SettingsCollection& settings,
                              const ConfigurationContext& context);

}  // namespace drillbook
