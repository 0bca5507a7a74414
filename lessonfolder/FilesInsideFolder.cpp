/*
 * Finds and reads files named relative to a lesson folder, turning away names that lead outside
 * it. Both public functions go through Resolve, which makes the folder and the target canonical
 * before comparing them, so links and ".." are already followed when the place is judged. Reading
 * then checks the file's kind and size, opens it, confirms it is still the same file and takes at
 * most `maxBytes`. A refusal returns nullopt, and the reading function passes the reason out
 * through `why`.
 */
#include <drillbook/lessonfolder/FilesInsideFolder.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "folderpaths/PathInsideFolder.h"

namespace drillbook::host {
namespace {

// What a file that is not a regular one is, for the warning that refuses it.
std::string NotARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO";
    if (S_ISCHR(mode)) return "it is a character device";
    if (S_ISBLK(mode)) return "it is a block device";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a regular file";
}

// The canonical path of the file `relative` names inside `folder`; nullopt with the reason in
// `why` when there is none there.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder,
                                             std::string_view relative, std::string& why) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::canonical(folder, ec);
    if (ec || relative.empty()) {
        why = "no such file in the lesson";
        return std::nullopt;
    }
    // An absolute `relative` replaces `base` in this join and ".." can climb out of it, so the
    // result must not be used until PlaceInFolder has judged it.
    const std::filesystem::path target =
        std::filesystem::canonical(base / std::filesystem::path(relative), ec);
    if (ec) {
        why = "no such file in the lesson";
        return std::nullopt;
    }
    switch (folderpaths::PlaceInFolder(base, target)) {
        case folderpaths::Placement::Inside:
            return target;
        case folderpaths::Placement::TheFolderItself:
            why = "it is the lesson folder itself";
            return std::nullopt;
        case folderpaths::Placement::Outside:
            break;
    }
    why = "it lies outside the lesson (" + target.string() + ")";
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> ResolveInsideFolder(const std::filesystem::path& folder,
                                                         std::string_view relative) {
    std::string why;
    return Resolve(folder, relative, why);
}

std::optional<std::string> ReadFileInsideFolder(const std::filesystem::path& folder,
                                                std::string_view relative, std::uint64_t maxBytes,
                                                std::string& why) {
    // `why` must come in empty: the end of this function takes any text in it as a failure.
    const std::optional<std::filesystem::path> path = Resolve(folder, relative, why);
    if (!path) return std::nullopt;
    struct stat before {};
    if (::stat(path->c_str(), &before) != 0) {
        why = std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    if (!S_ISREG(before.st_mode)) {
        why = NotARegularFile(before.st_mode);
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(before.st_size) > maxBytes) {
        why = std::to_string(before.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
              " such a file may have";
        return std::nullopt;
    }
    // O_NONBLOCK keeps the open from hanging if a FIFO has taken the path since the stat, and
    // O_NOFOLLOW makes it fail if the last component has become a link.
    const int descriptor = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        why = std::error_code(errno, std::generic_category()).message();
        return std::nullopt;
    }
    std::string bytes;
    struct stat opened {};
    // Inode and device together identify a file, so a mismatch means the path no longer names the
    // one whose kind and size were checked.
    if (::fstat(descriptor, &opened) != 0 || opened.st_ino != before.st_ino ||
        opened.st_dev != before.st_dev) {
        why = "it changed while it was being opened";
    } else {
        // The size it had when opened: a file that grows while it is read stays within bounds.
        bytes.resize(static_cast<std::size_t>(
            std::min(static_cast<std::uint64_t>(opened.st_size), maxBytes)));
        std::size_t filled = 0;
        // Starts at 0 so that an empty file, which never reaches the read, is not taken for an
        // error.
        ssize_t got = 0;
        while (filled < bytes.size() &&
               ((got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled)) > 0 ||
                (got < 0 && errno == EINTR))) {
            if (got > 0) filled += static_cast<std::size_t>(got);
        }
        if (got < 0) why = std::error_code(errno, std::generic_category()).message();
        // A file that shrank meanwhile ends the loop with a read of 0; the unfilled tail is
        // dropped here.
        bytes.resize(filled);
    }
    ::close(descriptor);
    if (!why.empty()) return std::nullopt;
    return bytes;
}

}  // namespace drillbook::host
