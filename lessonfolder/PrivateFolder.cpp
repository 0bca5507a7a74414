/*
 * Provides a temporary folder closed to other users. PrivateTempFolder picks the place and
 * EnsurePrivateFolder creates or checks it, so a path is returned only after the checks pass;
 * failures leave as exceptions.
 */
#include <drillbook/lessonfolder/PrivateFolder.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace drillbook::host {

void EnsurePrivateFolder(const std::filesystem::path& folder) {
    const std::string path = folder.string();
    // An existing entry is no error yet: whatever stands there, new or old, goes through the same
    // checks below.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    }
    // lstat, not stat: a symbolic link planted in a shared folder must not be followed.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        throw std::runtime_error("cannot inspect " + path + ": " + std::strerror(errno));
    }
    if (S_ISLNK(info.st_mode)) throw std::runtime_error(path + " is a symbolic link");
    if (!S_ISDIR(info.st_mode)) throw std::runtime_error(path + " is not a directory");
    if (info.st_uid != ::geteuid()) throw std::runtime_error(path + " belongs to another user");
    // Any group or other bit refuses the folder: mode 0750 leaves 050 here, and the message shows
    // 750.
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(info.st_mode & 0777));
        throw std::runtime_error(path + " is open to other users (mode " + mode + ")");
    }
}

std::string PrivateTempFolder() {
    std::filesystem::path folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = std::filesystem::path(runtime) / "drillbook";
    } else {
        // The system's folder is shared between users, so the user id in the name keeps their
        // folders apart.
        folder = std::filesystem::temp_directory_path() /
                 ("drillbook-" + std::to_string(static_cast<unsigned long>(::geteuid())));
    }
    EnsurePrivateFolder(folder);
    return folder.string() + "/";
}

}  // namespace drillbook::host
