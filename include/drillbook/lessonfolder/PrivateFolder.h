#pragma once

#include <filesystem>
#include <string>

namespace drillbook::host {

// Makes sure `folder` is a directory that only this user can use: creates it with mode 0700
// when it is missing, and refuses (std::runtime_error) a symbolic link, something that is not
// a directory, a directory of another owner or one that others may read, write or enter.
void EnsurePrivateFolder(const std::filesystem::path& folder);

// The host's folder for temporary recordings: "drillbook" under $XDG_RUNTIME_DIR when that is
// an absolute path, otherwise "drillbook-<uid>" under the system's temporary folder; made
// private with EnsurePrivateFolder. The path ends with "/".
std::string PrivateTempFolder();

}  // namespace drillbook::host
