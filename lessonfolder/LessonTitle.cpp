#include <drillbook/lessonfolder/LessonTitle.h>

#include <drillbook/lessonfolder/FilesInsideFolder.h>
#include <drillbook/lessonfolder/LessonFileReaders.h>

namespace drillbook::host {

std::string LessonTitle(const std::filesystem::path& folder) {
    // A chooser lists lessons it has not opened yet: a settings file that is not a regular
    // file (a FIFO would block the chooser) or is too large gives no title.
    std::string why;
    const std::string text =
        ReadFileInsideFolder(folder, "settings.ini", kMaxLessonTextBytes, why).value_or("");
    const SettingsFileContents contents = ReadSettingsText(text, "settings.ini");
    if (const auto title = contents.settings->Item(kLessonTitleKey); title && !title->empty()) {
        return *title;
    }
    if (const auto caption = contents.settings->Item("label(0).caption");
        caption && caption->size() > 2) {
        // The caption counts characters, not bytes: drop a whole UTF-8 sequence at each end.
        std::size_t first = 1;
        while (first < caption->size() &&
               (static_cast<unsigned char>((*caption)[first]) & 0xC0) == 0x80) {
            ++first;
        }
        std::size_t last = caption->size() - 1;
        while (last > first && (static_cast<unsigned char>((*caption)[last]) & 0xC0) == 0x80)
            --last;
        if (last > first) return caption->substr(first, last - first);
    }
    const std::filesystem::path name =
        folder.filename().empty() ? folder.parent_path().filename() : folder.filename();
    return name.string();
}

}  // namespace drillbook::host
