#pragma once

#include "config/ConfigurationContext.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// The client block: everything inside the window apart from the window itself and the toolbar
// and navigation panels, section by section in a fixed order (captions, hot cursor, intro
// video, answer timer, photo and covers, prompt, question button, question number, speech,
// answer buttons, background panel buttons). Every statement is guarded; false only when a
// background panel button names a picture file that is missing.
bool ApplyClientSettings(const SettingsCollection& settings, const ConfigurationContext& context);

}  // namespace drillbook
