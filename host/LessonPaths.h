#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace drillbook::host {

// The canonical path of the existing file `relative` names inside `folder`; nullopt when it
// does not exist or resolves outside the folder (an absolute path, "..", a symbolic link that
// leads out).
std::optional<std::filesystem::path> ResolveInsideFolder(const std::filesystem::path& folder,
                                                         std::string_view relative);

// The bytes of the file `relative` names inside `folder`, when ResolveInsideFolder finds it
// there, it is a regular file (a FIFO would block, a device never end) and it holds at most
// `maxBytes`; otherwise nullopt, with the reason in `why`. The file is opened without
// blocking.
std::optional<std::string> ReadFileInsideFolder(const std::filesystem::path& folder,
                                                std::string_view relative, std::uint64_t maxBytes,
                                                std::string& why);

// Rewrites each JSON string of a trace line that holds a path inside `folder` (which ends with
// "/") to the path relative to that folder, so that the driver's transcript does not depend
// on where the lesson lies.
std::string RelativizeTraceLine(std::string_view line, std::string_view folder);

}  // namespace drillbook::host
