#pragma once

#include "config/ConfigurationContext.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// The speech stretch of the client block: the speech panel's place, switches, tooltips and
// feedback font, the recogniser's threshold and timeouts (defaults when a key is empty), and
// the module's language, mode, vocabulary and feedback sound choices. Every statement is
// guarded; nothing is reported.
void ApplySpeechSettings(const SettingsCollection& settings, const ConfigurationContext& context);

}  // namespace drillbook
