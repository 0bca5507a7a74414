#pragma once

#include <cstdint>
#include <string>

#include "config/ConfigurationContext.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// One answer button btnAnswer(i): place, size, font, colours, hot cursor, visibility and the
// piece of the window picture under it; the right-answer colour goes to gAnswerRightColor.
// `leftValue` is the non-empty value of "btnAnswer(i).left". Every value is read and
// converted before anything is put into the button. Nothing is guarded here: a failure (an
// index without a button included) ends the routine and reaches the caller.
void ApplyAnswerButtonSettings(const SettingsCollection& settings,
                               const ConfigurationContext& context, std::int16_t i,
                               const std::string& leftValue);

}  // namespace drillbook
