/*
 * Tests the files a lesson names, returning a short reason for the first thing wrong or nothing.
 * The picture and sound checks begin with the plain readability check, so a missing file is called
 * missing and not undecodable.
 */
#include "FileCheck.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include <sndfile.h>
#include <QImageReader>

#include "platform/qt/SafePath.h"

namespace drillbook::lint {

std::string Relative(const std::string& path, const std::string& folder) {
    return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

std::string InLesson(const std::string& path, const std::string& lessonFolder) {
    if (path.compare(0, lessonFolder.size(), lessonFolder) != 0) return path;
    return lessonFolder +
           platform::PortableName(std::string_view(path).substr(lessonFolder.size()));
}

// Follows symbolic links, so a dangling link is "not found". The error_code overload reports a
// failed lookup without throwing.
std::optional<std::string> CheckReadable(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return "not found";
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    if (!std::ifstream(path, std::ios::binary)) return "cannot be read";
    return std::nullopt;
}

std::optional<std::string> CheckPicture(const std::string& path) {
    if (auto problem = CheckReadable(path)) return problem;
    QImageReader reader(QString::fromStdString(path));
    // The content decides the format, so a PNG named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    if (reader.read().isNull()) {
        return "does not load as a picture (" + reader.errorString().toStdString() + ")";
    }
    return std::nullopt;
}

std::optional<std::string> CheckSound(const std::string& path) {
    if (auto problem = CheckReadable(path)) return problem;
    SF_INFO info{};
    // sf_open needs the zeroed info when reading. The deleter runs only for a non-null handle.
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sound(sf_open(path.c_str(), SFM_READ, &info),
                                                            sf_close);
    if (!sound)
        return std::string("is not a sound libsndfile can read (") + sf_strerror(nullptr) + ")";
    // A file can open and still hold a header with no sound after it.
    if (info.frames <= 0) return "is a sound without frames";
    return std::nullopt;
}

}  // namespace drillbook::lint
