#pragma once

#include <map>
#include <string>
#include <vector>

#include "ConfigurationDryRun.h"
#include "Diagnostic.h"

namespace drillbook::lint {

// The names of the controls the learner works with that lie wholly or partly outside the
// window (or, for a background panel button, outside the panel that draws it), where they
// cannot be seen or clicked. A background panel button is as large as its picture.
std::vector<std::string> ControlsOutside(const ScreenLayout& layout);

// The background panel's set buttons against the script's sets: a set the learner has no
// button for, and a set button for no set that no cover hides ("Invalid subscript." when it is
// pressed). `setLines` are the script's set lines; findings about a set name its line in
// `rulesFile`, those about a button the line of its picture key in `keyLines`.
std::vector<Diagnostic> CheckSetButtons(
    const DryRun& run, const std::vector<int>& setLines, const std::string& rulesFile,
    const std::string& settingsFile,
    const std::map<std::string, int, CaseInsensitiveLess>& keyLines);

}  // namespace drillbook::lint
