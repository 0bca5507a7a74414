#pragma once

#include "config/ConfigurationContext.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// The voice comparison's keys ("srcompare", "srcompare.left" ...) into the module state; an
// empty key or one that does not convert keeps the value before. Nothing is reported.
void ApplyVoiceComparisonSettings(const SettingsCollection& settings,
                                  const ConfigurationContext& context);

}  // namespace drillbook
