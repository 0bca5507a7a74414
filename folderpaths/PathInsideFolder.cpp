/*
 * Classifies a path by where its components stop matching the folder's, without touching the disk.
 */
#include "folderpaths/PathInsideFolder.h"

#include <algorithm>

namespace drillbook::folderpaths {

Placement PlaceInFolder(const std::filesystem::path& folder, const std::filesystem::path& target) {
    const auto [folderEnd, targetAt] =
        std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    // Folder /l/a and target /l/b part at "a", before the folder's end.
    if (folderEnd != folder.end()) return Placement::Outside;
    if (targetAt == target.end()) return Placement::TheFolderItself;
    return Placement::Inside;
}

}  // namespace drillbook::folderpaths
