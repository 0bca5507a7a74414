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

// A lesson as the chooser offers it: its title, and the folder it opens.
struct LessonEntry {
    std::string title;
    std::filesystem::path folder;
};

// The lessons under `roots` by their titles (LessonTitle), in the order of their folders; a
// title that two lessons share is followed by the folder's name in brackets.
std::vector<LessonEntry> ListLessons(const std::vector<std::filesystem::path>& roots);

// Asks the person to pick one of the lessons under `roots`, by title, with `current` (the open
// lesson's folder, or empty) chosen to start with; nullopt when they cancel or there is none.
std::optional<std::string> ChooseLesson(QWidget* parent,
                                        const std::vector<std::filesystem::path>& roots,
                                        const std::string& current = {});

}  // namespace drillbook::host
