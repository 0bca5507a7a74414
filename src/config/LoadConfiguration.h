#pragma once

#include "config/ConfigurationContext.h"
#include "support/CTempFile.h"

namespace drillbook {

// Reads the settings collection and the folders from the manager, names the recording file
// (temporary folder + a fresh name from `tempFile` + ".wav") and runs the window, toolbar,
// navigation and client blocks in this order, stopping at the first that fails. True when all
// were applied. Failures are reported here: an empty collection as (0, "Empty Collection") and
// (11, ""), a failing block as (0, its name), any other failure (no collection, a failing
// manager call) as (0, ""). What ran before a failure stays applied.
bool LoadConfiguration(const ConfigurationContext& context, CTempFile tempFile = CTempFile());

}  // namespace drillbook
