#pragma once

#include "config/modDrillbook.h"
#include "tool/IToolTalk.h"
#include "tool/RulesCollection.h"
#include "tool/ToolManager.h"

namespace drillbook {

// Reads the Rules script into the module's tables (gTotalSets, gSets, gQuestions), sending
// resource commands and notices to the manager as it goes. The tables are not emptied first:
// records are resized as they arrive and keep what the script does not set.
// Returns false when a line failed (after the notice (3, that line)); throws Failure when the
// step after the last line fails (no question at all, or the last question has no answer),
// which the caller reports as (1, "IToolTalk").
bool ParseRules(const RulesCollection& rules, modDrillbook& module, ToolManager& manager,
                IToolTalk* tool);

}  // namespace drillbook
