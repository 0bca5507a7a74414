#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace drillbook::maker {

// The folder a lesson is written into, refused when it cannot take one.
struct FolderRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The lesson's folder. A new one is made and written into directly. Into one that exists
// (empty, or any with --force) the lesson is written into a fresh folder of its own inside it,
// and each file is then moved into place: an entry there of the same name is replaced, never
// followed, so that a symbolic link planted in the folder cannot lead a write outside it.
class OutputFolder {
  public:
    // Throws FolderRefused when `target` is not a folder (a file, a dangling link, ...), or is
    // a folder that is not empty without `force`.
    OutputFolder(std::filesystem::path target, bool force);
    // Removes what was written when the lesson was not moved into place.
    ~OutputFolder();
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    // The folder to write the lesson into, made on the first call.
    std::string WritingFolder();
    // Moves the lesson into the target folder. Throws FolderRefused when an entry there cannot
    // be replaced (a folder where the lesson has a file, or another kind of file).
    void Commit();

  private:
    std::filesystem::path target_;
    bool exists_ = false;
    std::filesystem::path writing_;  // empty until made
    bool committed_ = false;
};

}  // namespace drillbook::maker
