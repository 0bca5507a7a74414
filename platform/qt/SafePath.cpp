/*
 * Joins lesson file names to folders as plain text, without touching the disk.
 */
#include "platform/qt/SafePath.h"

#include <algorithm>

namespace drillbook::platform {

std::string PortableName(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string ResolveInFolder(const std::string& folder, std::string_view name) {
    std::string path = PortableName(name);
    // Tested after the conversion, so a name that starts with a backslash counts as absolute too.
    if (folder.empty() || (!path.empty() && path.front() == '/')) return path;
    return folder + "/" + path;
}

}  // namespace drillbook::platform
