#pragma once

#include <string>
#include <string_view>

namespace drillbook::platform {

// A file name from a lesson with its backslashes turned into slashes: lessons may have been
// written on Windows.
std::string PortableName(std::string_view name);

// Where a file name written in a lesson points: its backslashes are separators, and it lies in
// `folder` (which has no final separator and is taken as it stands; empty = the current
// folder). An absolute name stays absolute, for LessonFiles to refuse unless it lies inside
// the lesson.
std::string ResolveInFolder(const std::string& folder, std::string_view name);

}  // namespace drillbook::platform
