#include "OutputFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace drillbook::maker {
namespace {

namespace fs = std::filesystem;

// A descriptor that closes itself.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

std::string Reason() { return std::strerror(errno); }

// The folder `name` in the folder `parent`, opened without following a link.
int OpenFolder(int parent, const char* name) {
    return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Moves every entry of the folder `from` into the folder `to` (`shown` names it in messages).
// Where `to` has an entry of the same name, a file replaces it (a link is replaced, not
// followed); a folder goes into a folder there, and replaces a file or a link.
void MoveEntries(int from, int to, const fs::path& shown) {
    const Descriptor listing(::dup(from));
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::fdopendir(listing.Get()), ::closedir);
    if (!folder) throw std::runtime_error(shown.string() + ": " + Reason());
    ::rewinddir(folder.get());
    while (const dirent* entry = ::readdir(folder.get())) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        struct stat made {
        }, there{};
        if (::fstatat(from, name, &made, AT_SYMLINK_NOFOLLOW) != 0) {
            throw std::runtime_error((shown / name).string() + ": " + Reason());
        }
        const bool taken = ::fstatat(to, name, &there, AT_SYMLINK_NOFOLLOW) == 0;
        if (taken && S_ISDIR(made.st_mode) && S_ISDIR(there.st_mode)) {
            const Descriptor source(OpenFolder(from, name)), target(OpenFolder(to, name));
            if (source.Get() < 0 || target.Get() < 0) {
                throw std::runtime_error((shown / name).string() + ": " + Reason());
            }
            MoveEntries(source.Get(), target.Get(), shown / name);
            continue;
        }
        if (taken && S_ISDIR(there.st_mode)) {
            throw FolderRefused((shown / name).string() +
                                ": is a folder where the lesson has a file; move it away");
        }
        if (taken && !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
            throw FolderRefused((shown / name).string() +
                                ": is neither a file nor a link; move it away");
        }
        // A folder cannot take the place of a file by renaming: the file or link goes first.
        if (taken && S_ISDIR(made.st_mode) && ::unlinkat(to, name, 0) != 0) {
            throw std::runtime_error((shown / name).string() + ": " + Reason());
        }
        if (::renameat(from, name, to, name) != 0) {
            throw std::runtime_error((shown / name).string() + ": " + Reason());
        }
    }
}

}  // namespace

OutputFolder::OutputFolder(fs::path target, bool force) : target_(std::move(target)) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(target_, error);
    if (!fs::exists(link)) return;
    const fs::file_status status = fs::status(target_, error);
    if (fs::is_symlink(link) && !fs::exists(status)) {
        throw FolderRefused(target_.string() + ": is a symbolic link to " +
                            fs::read_symlink(target_, error).string() +
                            ", which does not exist; name a folder for the lesson");
    }
    if (!fs::is_directory(status)) {
        throw FolderRefused(target_.string() +
                            ": is a file, not a folder; name a folder for the lesson");
    }
    if (!force && !fs::is_empty(target_, error)) {
        throw FolderRefused(target_.string() +
                            ": exists and is not an empty folder (--force writes into it)");
    }
    exists_ = true;
}

OutputFolder::~OutputFolder() {
    // A new folder stays once the lesson is in it; the one written beside the files of a
    // folder that existed goes, with whatever a failure left in it.
    if (writing_.empty() || (committed_ && !exists_)) return;
    std::error_code error;
    fs::remove_all(writing_, error);
}

std::string OutputFolder::WritingFolder() {
    if (!writing_.empty()) return writing_.string();
    if (!exists_) {
        if (!target_.parent_path().empty()) fs::create_directories(target_.parent_path());
        if (::mkdir(target_.c_str(), 0777) != 0) {
            throw std::runtime_error(target_.string() + ": " + Reason());
        }
        writing_ = target_;
    } else {
        std::string pattern = (target_ / ".drillbook-make-lesson-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error(target_.string() + ": " + Reason());
        }
        writing_ = pattern;
    }
    return writing_.string();
}

void OutputFolder::Commit() {
    if (exists_ && !writing_.empty()) {
        const Descriptor from(::open(writing_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const Descriptor to(::open(target_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (from.Get() < 0 || to.Get() < 0) {
            throw std::runtime_error(target_.string() + ": " + Reason());
        }
        MoveEntries(from.Get(), to.Get(), target_);
    }
    committed_ = true;
}

}  // namespace drillbook::maker
