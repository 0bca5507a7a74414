#pragma once

#include <filesystem>
#include <string>

namespace drillbook::host {

// The setting that names a lesson for the hosts' choosers; the tool itself never reads it.
inline constexpr const char* kLessonTitleKey = "title";

// The name a lesson chooser shows for the lesson in `folder`: the "title" setting of its
// settings.ini when it has one, else the caption of its first label (label(0).caption, without
// the first and last characters, which the tool drops too), else the folder's own name.
std::string LessonTitle(const std::filesystem::path& folder);

}  // namespace drillbook::host
