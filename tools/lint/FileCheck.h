#pragma once

#include <optional>
#include <string>

namespace drillbook::lint {

// `path` without the leading `folder` (which ends with its separator), when it starts with it.
std::string Relative(const std::string& path, const std::string& folder);

// The file a path the tool makes of a lesson folder and a name the lesson writes stands for:
// backslashes in the part after `lessonFolder` separate folders, as the tool's own file
// access takes them (lessons may come from Windows); the folder is taken as it stands.
std::string InLesson(const std::string& path, const std::string& lessonFolder);

// What is wrong with a file the lesson names ("not found", ...), or nothing when it is fine.
// Each check first requires a readable regular file.
std::optional<std::string> CheckReadable(const std::string& path);
// The picture must load the way the window system loads pictures.
std::optional<std::string> CheckPicture(const std::string& path);
// The sound must be one libsndfile can read, with at least one frame.
std::optional<std::string> CheckSound(const std::string& path);

}  // namespace drillbook::lint
