#pragma once

#include <string>
#include <string_view>

namespace drillbook::host {

// Rewrites each JSON string of a trace line that holds a path inside `folder` (which ends with
// "/") to the path relative to that folder, so that the driver's transcript does not depend
// on where the lesson lies.
std::string RelativizeTraceLine(std::string_view line, std::string_view folder);

}  // namespace drillbook::host
