#pragma once

#include <cstdint>
#include <string>

#include "config/ConfigurationContext.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// One caption: draws it on the background panel and records it in gLabels(i). `caption` is
// the non-empty value of "label(i).caption", drawn without its first and last character.
// Nothing is guarded here: a failure ends the routine and reaches the caller.
void ApplyLabelSettings(const SettingsCollection& settings, const ConfigurationContext& context,
                        std::int16_t i, const std::string& caption);

}  // namespace drillbook
