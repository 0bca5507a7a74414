#pragma once

#include <cstddef>
#include <limits>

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
// Every question gets a random answer order; `shownAnswers` is how many answers the screen
// shows (its answer buttons): a question with more answers has its right answer among the
// first that many of its order. The default shows them all: a uniform permutation.
bool ParseRules(const RulesCollection& rules, modDrillbook& module, ToolManager& manager,
                IToolTalk* tool,
                std::size_t shownAnswers = std::numeric_limits<std::size_t>::max());

}  // namespace drillbook
