#pragma once

#include "config/ConfigurationContext.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// The window block: the window's size, picture and colour, the background panel's extent and
// first picture. Always true: none of its keys is required.
bool ApplyFormSettings(const SettingsCollection& settings, const ConfigurationContext& context);

}  // namespace drillbook
