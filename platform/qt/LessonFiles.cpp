#include "platform/qt/LessonFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <system_error>
#include <utility>

#include "folderpaths/PathInsideFolder.h"

namespace drillbook::platform {
namespace {

namespace fs = std::filesystem;

struct Folders {
    std::mutex mutex;
    // Kept apart from the lists because an empty list is a setting too: after SetFolders({}) every
    // file is refused, while before the first call none is refused for its folder.
    bool set = false;
    // As the manager gave them, for telling the lesson's part of a path from the folder's.
    std::vector<std::string> given;
    // Can be shorter than `given`, since folders that do not resolve are left out; the two must
    // not be matched by index.
    std::vector<fs::path> canonical;
};

Folders& TheFolders() {
    static Folders folders;
    return folders;
}

void Warn(const std::string& path, const LessonFileKind& kind, const std::string& why) {
    std::cerr << "drillbook: " << kind.name << " " << path << " refused: " << why << '\n';
}

std::string Bytes(std::uint64_t bytes) {
    using LessonFileKinds::kMiB;
    if (bytes >= 10 * kMiB) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

const char* TypeName(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Why the file at canonical path `target` may not be read as `kind`; empty when it may.
std::string Refusal(const fs::path& target, const struct stat& status, const LessonFileKind& kind) {
    if (!S_ISREG(status.st_mode)) return std::string("it is ") + TypeName(status.st_mode);
    const auto size = static_cast<std::uint64_t>(status.st_size);
    if (size > kind.maxBytes) {
        return "it is " + Bytes(size) + ", more than the " + Bytes(kind.maxBytes) + " a " +
               kind.name + " may have";
    }
    Folders& folders = TheFolders();
    std::lock_guard lock(folders.mutex);
    if (!folders.set) return {};
    for (const fs::path& folder : folders.canonical) {
        if (folderpaths::PlaceInFolder(folder, target) == folderpaths::Placement::Inside) return {};
    }
    return "it lies outside the lesson (" + target.string() + ")";
}

struct Checked {
    fs::path target;
    struct stat status {};
};

struct LessonName {
    std::string resolved;
    // The folder's final separator is followed by another: the lesson's part is an absolute
    // name, which a setting or the Rules script wrote after its kind's folder.
    bool absolute = false;
};

LessonName ResolveName(const std::string& path) {
    Folders& folders = TheFolders();
    std::lock_guard lock(folders.mutex);
    // The longest folder the path starts with keeps its own characters.
    std::size_t keep = 0;
    for (const std::string& folder : folders.given) {
        if (folder.size() > keep && path.compare(0, folder.size(), folder) == 0) {
            keep = folder.size();
        }
    }
    LessonName name{path};
    if (keep == 0) return name;
    std::replace(name.resolved.begin() + static_cast<std::ptrdiff_t>(keep), name.resolved.end(),
                 '\\', '/');
    name.absolute =
        name.resolved.size() > keep && name.resolved[keep - 1] == '/' && name.resolved[keep] == '/';
    return name;
}

// The canonical path and status of a file that may be read; nullopt after the warning (none
// when the file does not exist: that is the caller's missing-file case, not a refusal).
std::optional<Checked> CheckFile(const std::string& path, const LessonFileKind& kind) {
    // No name is no file, as a name of no file is.
    if (path.empty()) return std::nullopt;
    const LessonName name = ResolveName(path);
    if (name.absolute) {
        Warn(path, kind,
             "it is an absolute name, and a lesson names its files inside their folder");
        return std::nullopt;
    }
    std::error_code ec;
    Checked checked;
    checked.target = fs::canonical(name.resolved, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory) Warn(path, kind, ec.message());
        return std::nullopt;
    }
    if (::stat(checked.target.c_str(), &checked.status) != 0) {
        Warn(path, kind, std::error_code(errno, std::generic_category()).message());
        return std::nullopt;
    }
    const std::string why = Refusal(checked.target, checked.status, kind);
    if (!why.empty()) {
        Warn(path, kind, why);
        return std::nullopt;
    }
    return checked;
}

}  // namespace

OpenLessonFile::OpenLessonFile(int descriptor, std::uint64_t size, std::string path)
    : descriptor_(descriptor), size_(size), path_(std::move(path)) {}

OpenLessonFile::~OpenLessonFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

OpenLessonFile::OpenLessonFile(OpenLessonFile&& other) noexcept
    : descriptor_(other.descriptor_), size_(other.size_), path_(std::move(other.path_)) {
    // Without this both destructors would close the same number, which may belong to another file
    // by then.
    other.descriptor_ = -1;
}

// Leaves -1 behind, which the destructor takes as nothing to close.
int OpenLessonFile::Release() { return std::exchange(descriptor_, -1); }

void LessonFiles::SetFolders(const std::vector<std::string>& folders) {
    Folders& state = TheFolders();
    std::lock_guard lock(state.mutex);
    state.set = true;
    state.given.clear();
    state.canonical.clear();
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        state.given.push_back(folder);
        std::error_code ec;
        fs::path canonical = fs::canonical(folder, ec);
        // A folder that cannot be resolved admits no file, though Resolve still recognises its
        // prefix.
        if (!ec) state.canonical.push_back(std::move(canonical));
    }
}

std::string LessonFiles::Resolve(const std::string& path) { return ResolveName(path).resolved; }

std::optional<OpenLessonFile> LessonFiles::Open(const std::string& path,
                                                const LessonFileKind& kind) {
    const std::optional<Checked> checked = CheckFile(path, kind);
    if (!checked) return std::nullopt;
    // Non-blocking, and not through a link put in place since the check: nothing the lesson
    // holds can stop the user-interface thread here.
    const int descriptor =
        ::open(checked->target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (descriptor < 0) {
        Warn(path, kind, std::error_code(errno, std::generic_category()).message());
        return std::nullopt;
    }
    // Takes ownership before the second check, so the early return below closes the descriptor.
    OpenLessonFile file(descriptor, static_cast<std::uint64_t>(checked->status.st_size),
                        checked->target.string());
    struct stat opened {};
    // The first check looked at a path, this one looks at the open descriptor. Inode and device
    // number together identify a file, so a difference means that the path led elsewhere in
    // between.
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_ino != checked->status.st_ino || opened.st_dev != checked->status.st_dev) {
        Warn(path, kind, "it changed while it was being opened");
        return std::nullopt;
    }
    return file;
}

std::optional<std::string> LessonFiles::Read(const std::string& path, const LessonFileKind& kind) {
    std::optional<OpenLessonFile> file = Open(path, kind);
    if (!file) return std::nullopt;
    return ReadAll(*file, kind);
}

std::optional<std::string> LessonFiles::ReadAll(OpenLessonFile& file, const LessonFileKind& kind) {
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(std::min(file.Size(), kind.maxBytes)));
    std::size_t filled = 0;
    while (true) {
        // A read into a full buffer would ask for 0 bytes and look like the end of the file, so
        // there must be room before each read. A file of 100 bytes fills the buffer, which grows
        // to 4296, and the next read returns 0 and ends the loop. At the bound of the kind the
        // loop stops without looking for more.
        if (filled == bytes.size()) {
            // The file grew since it was measured: read on, up to the bound of its kind.
            if (bytes.size() >= kind.maxBytes) break;
            bytes.resize(std::min<std::uint64_t>(bytes.size() * 2 + 4096, kind.maxBytes));
        }
        const ssize_t got = ::read(file.Descriptor(), bytes.data() + filled, bytes.size() - filled);
        // A signal interrupted the read before any byte arrived; it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Warn(file.Path(), kind, std::error_code(errno, std::generic_category()).message());
            return std::nullopt;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    // Cuts off the part of the buffer that no read filled.
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> LessonFiles::Check(const std::string& path, const LessonFileKind& kind) {
    const std::optional<Checked> checked = CheckFile(path, kind);
    if (!checked) return std::nullopt;
    return checked->target.string();
}

// A refused file counts as absent here, and its warning is still written.
bool LessonFiles::Exists(const std::string& path) {
    return CheckFile(path, LessonFileKinds::Any).has_value();
}

}  // namespace drillbook::platform
