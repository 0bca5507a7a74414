#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace drillbook::host {

// The lesson folders (those holding a settings.ini) directly under each of `roots`, sorted,
// without repeats.
std::vector<std::filesystem::path> FindLessons(const std::vector<std::filesystem::path>& roots);

// Asks the person to pick one of the lessons under `roots`; nullopt when they cancel or there
// is none.
std::optional<std::string> ChooseLesson(QWidget* parent,
                                        const std::vector<std::filesystem::path>& roots);

}  // namespace drillbook::host
