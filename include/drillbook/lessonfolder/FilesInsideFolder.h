#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace drillbook::host {

// The largest settings file or Rules script read.
inline constexpr std::uint64_t kMaxLessonTextBytes = 64ull * 1024 * 1024;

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

}  // namespace drillbook::host
