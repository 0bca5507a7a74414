#pragma once

#include <filesystem>

namespace drillbook::folderpaths {

enum class Placement { Inside, TheFolderItself, Outside };

// Where the canonical path `target` lies against the canonical path `folder`, compared
// component by component: "/l/lesson-2/a" is outside "/l/lesson" though its text starts so.
Placement PlaceInFolder(const std::filesystem::path& folder, const std::filesystem::path& target);

}  // namespace drillbook::folderpaths
