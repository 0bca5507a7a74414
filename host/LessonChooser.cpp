#include "LessonChooser.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>
#include <set>
#include <system_error>

namespace drillbook::host {

std::vector<std::filesystem::path> FindLessons(const std::vector<std::filesystem::path>& roots) {
    namespace fs = std::filesystem;
    std::set<fs::path> found;
    for (const fs::path& root : roots) {
        std::error_code ec;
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

std::optional<std::string> ChooseLesson(QWidget* parent,
                                        const std::vector<std::filesystem::path>& roots) {
    const std::vector<std::filesystem::path> lessons = FindLessons(roots);
    if (lessons.empty()) {
        QMessageBox::information(parent, "Drillbook", "No lessons were found.");
        return std::nullopt;
    }
    QStringList names;
    for (const auto& lesson : lessons) names << QString::fromStdString(lesson.string());
    bool chosen = false;
    const QString name =
        QInputDialog::getItem(parent, "Main Menu", "Choose a lesson:", names, 0, false, &chosen);
    if (!chosen) return std::nullopt;
    return name.toStdString();
}

}  // namespace drillbook::host
