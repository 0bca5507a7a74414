#pragma once

#include <optional>
#include <string>

namespace drillbook::lint {

// `path` without the leading `folder` (which ends with its separator), when it starts with it.
std::string Relative(const std::string& path, const std::string& folder);

// What is wrong with a file the lesson names ("not found", ...), or nothing when it is fine.
// Each check first requires a readable regular file.
std::optional<std::string> CheckReadable(const std::string& path);
// The picture must load the way the window system loads pictures.
std::optional<std::string> CheckPicture(const std::string& path);
// The sound must be one libsndfile can read, with at least one frame.
std::optional<std::string> CheckSound(const std::string& path);

}  // namespace drillbook::lint
