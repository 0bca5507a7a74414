#pragma once

#include <string>
#include <string_view>

namespace drillbook::platform {

// A file name from a lesson with its backslashes turned into slashes: lessons may have been
// written on Windows.
std::string PortableName(std::string_view name);

// Where a lesson's file name points: an absolute name as it stands, a relative one inside
// `folder` (which has no final separator; empty = the current folder).
std::string ResolveInFolder(const std::string& folder, std::string_view name);

}  // namespace drillbook::platform
