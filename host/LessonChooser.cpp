/*
 * Finds lesson folders on disk, gives them titles and lets a person pick one. FindLessons collects
 * the folder paths, ListLessons pairs them with titles, and ChooseLesson turns the picked title
 * back into its folder. Nothing is kept between calls, so each one reads the disk again.
 */
#include "LessonChooser.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include <drillbook/lessonfolder/LessonTitle.h>

namespace drillbook::host {

std::vector<std::filesystem::path> FindLessons(const std::vector<std::filesystem::path>& roots) {
    namespace fs = std::filesystem;
    // The set sorts the paths and drops repeats, such as a folder reached through two roots.
    std::set<fs::path> found;
    for (const fs::path& root : roots) {
        std::error_code ec;
        // With an error code in place of exceptions, a root that is missing or unreadable just
        // ends its own loop, and the search moves on to the next.
        for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code inner;
            if (it->is_directory(inner) &&
                fs::is_regular_file(it->path() / "settings.ini", inner)) {
                found.insert(fs::weakly_canonical(it->path(), inner));
            }
        }
    }
    return {found.begin(), found.end()};
}

std::vector<LessonEntry> ListLessons(const std::vector<std::filesystem::path>& roots) {
    std::vector<LessonEntry> entries;
    std::map<std::string, int> uses;
    for (const auto& folder : FindLessons(roots)) {
        entries.push_back({LessonTitle(folder), folder});
        ++uses[entries.back().title];
    }
    // Needs the finished counts, so that the first of two equal titles is marked as well: two
    // lessons called "Greetings" in unit1 and unit2 become "Greetings (unit1)" and "Greetings
    // (unit2)".
    for (LessonEntry& entry : entries) {
        if (uses[entry.title] > 1) entry.title += " (" + entry.folder.filename().string() + ")";
    }
    return entries;
}

std::optional<std::string> ChooseLesson(QWidget* parent,
                                        const std::vector<std::filesystem::path>& roots,
                                        const std::string& current) {
    const std::vector<LessonEntry> lessons = ListLessons(roots);
    if (lessons.empty()) {
        QMessageBox::information(parent, "Drillbook", "No lessons were found.");
        return std::nullopt;
    }
    QStringList titles;
    int open = 0;
    std::error_code ec;
    // Brought to the same form as the paths from FindLessons, since the comparison below is on the
    // path's text.
    std::filesystem::path currentFolder = std::filesystem::weakly_canonical(current, ec);
    // The open lesson's folder ends with "/".
    if (currentFolder.filename().empty()) currentFolder = currentFolder.parent_path();
    for (const LessonEntry& lesson : lessons) {
        if (!current.empty() && lesson.folder == currentFolder)
            open = static_cast<int>(titles.size());
        titles << QString::fromStdString(lesson.title);
    }
    bool chosen = false;
    // The list is not editable, so a confirmed title is one of `titles` and the search below finds
    // it.
    const QString title = QInputDialog::getItem(parent, "Main Menu", "Choose a lesson:", titles,
                                                open, false, &chosen);
    if (!chosen) return std::nullopt;
    const auto picked = std::find(titles.begin(), titles.end(), title);
    // `titles` was filled in the order of `lessons`, so a position in one is valid in the other.
    return lessons[static_cast<std::size_t>(picked - titles.begin())].folder.string();
}

}  // namespace drillbook::host
