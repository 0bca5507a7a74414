#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drillbook::platform {

// What the tool reads a lesson file as, and the largest such file it reads.
struct LessonFileKind {
    const char* name;
    std::uint64_t maxBytes;
};

namespace LessonFileKinds {
inline constexpr std::uint64_t kMiB = 1024 * 1024;
inline constexpr LessonFileKind Any{"file", 4096 * kMiB};
inline constexpr LessonFileKind Picture{"picture", 32 * kMiB};
inline constexpr LessonFileKind PanelScript{"panel script", 16 * kMiB};
inline constexpr LessonFileKind Sound{"sound", 1024 * kMiB};
inline constexpr LessonFileKind Vocabulary{"vocabulary", 16 * kMiB};
inline constexpr LessonFileKind Video{"video", 4096 * kMiB};
}  // namespace LessonFileKinds

// A lesson file open for reading; closes it when it goes.
class OpenLessonFile {
  public:
    OpenLessonFile(int descriptor, std::uint64_t size, std::string path);
    ~OpenLessonFile();
    OpenLessonFile(OpenLessonFile&& other) noexcept;
    OpenLessonFile& operator=(OpenLessonFile&&) = delete;
    OpenLessonFile(const OpenLessonFile&) = delete;
    OpenLessonFile& operator=(const OpenLessonFile&) = delete;

    int Descriptor() const { return descriptor_; }
    std::uint64_t Size() const { return size_; }
    // The canonical path of the file.
    const std::string& Path() const { return path_; }
    // Hands the descriptor over to the caller, who closes it.
    int Release();

  private:
    int descriptor_;
    std::uint64_t size_;
    std::string path_;
};

// The one way the tool opens a file on a lesson's behalf. A lesson is outside input (lessons are
// shared and downloaded), so a file is opened only when its canonical path (every symbolic
// link resolved) lies inside one of the folders the tool's manager gave it, when it is a
// regular file (never a FIFO or a device, which would block or never end), and when it is no
// larger than its kind allows. Anything else is refused with a warning on standard error that
// says why (a file that does not exist is not warned about), and the caller treats it as a
// missing file.
//
// Backslashes are folder separators in the names a lesson writes (lessons may come from
// Windows), never in the lesson folders' own paths: a path that starts with one of the folders
// has its backslashes after the folder turned into slashes. A lesson names its files inside
// their folders, so a path whose part after a folder is absolute ("pictures//etc/hostname") is
// refused, whatever it names.
//
// The folders are process-wide, as the tool's module state is; until they are set, files
// anywhere may be read (the checks of file type and size still hold).
class LessonFiles {
  public:
    static void SetFolders(const std::vector<std::string>& folders);

    // The path with the backslashes of the lesson's own part of it turned into slashes.
    static std::string Resolve(const std::string& path);

    // The open file; nullopt (after the warning) when it is refused or cannot be opened.
    static std::optional<OpenLessonFile> Open(const std::string& path, const LessonFileKind& kind);
    // The whole file; nullopt (after the warning) when it is refused or cannot be read.
    static std::optional<std::string> Read(const std::string& path, const LessonFileKind& kind);
    // The rest of an open file, up to the bound of its kind; nullopt (after the warning) when
    // it cannot be read.
    static std::optional<std::string> ReadAll(OpenLessonFile& file, const LessonFileKind& kind);
    // The canonical path of a file that Open would open, without opening it; nullopt (after
    // the warning) otherwise. For readers that take a path (the video player).
    static std::optional<std::string> Check(const std::string& path, const LessonFileKind& kind);
    // Whether a file of any kind passes the checks.
    static bool Exists(const std::string& path);
};

}  // namespace drillbook::platform
