#pragma once

#include "config/ConfigurationContext.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// The toolbar block: places the toolbar panel, loads its script file and enables the three
// resource buttons whose resources the settings give. False when "toolbar" is empty.
bool ApplyToolbarSettings(const SettingsCollection& settings, const ConfigurationContext& context);

// The navigation block, the toolbar's twin without resource buttons. False when "nav" is empty.
bool ApplyNavSettings(const SettingsCollection& settings, const ConfigurationContext& context);

}  // namespace drillbook
