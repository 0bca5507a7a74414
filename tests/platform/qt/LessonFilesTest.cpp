/*
 * Checks which paths the lesson file reader accepts, using real files, links and special files
 * built in a scratch folder. Each case builds its file, makes one folder the lesson, then asks for
 * existence and content while standard error is captured. The allowed folders are state of the
 * whole process, so a guard object sets them and opens them up again.
 */
#include "platform/qt/LessonFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QtTestSupport.h"

namespace drillbook::platform {
namespace {

using testing::Scratch;

namespace fs = std::filesystem;

// The lesson's folders for one test; afterwards every file may be read again, as the other
// tests of this program expect.
class LessonFolders {
  public:
    explicit LessonFolders(const std::vector<std::string>& folders) {
        LessonFiles::SetFolders(folders);
    }
    // The folders set before are not remembered, so these objects must not be nested: the end of
    // an inner one would open every path to the outer one.
    ~LessonFolders() { LessonFiles::SetFolders({"/"}); }
};

// The path is built at run time because each case gets fresh folders. The refusal is searched for
// as a part of the warning, so the path in the warning need not be known here.
struct Row {
    const char* name;
    // Makes the file and gives the path the tool asks for, inside `lesson` (which ends with
    // "/") or beside it in `outside`.
    std::function<std::string(const std::string& lesson, const std::string& outside)> make;
    // Empty: the file is read; otherwise the warning says this.
    std::string refusal;
};

void WriteText(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    Scratch::WriteAt(path, text);
}

TEST(LessonFiles, ReadsOnlyRegularFilesInsideTheLessonWithinTheirKindsBound) {
    // The lesson path ends with "/", so adding "/etc/hostname" gives a double slash in the middle.
    // That is how an absolute name pasted after the folder looks, and it must be refused as such
    // instead of being read as a path below the lesson.
    const std::vector<Row> rows = {
        {"a file in a lesson folder",
         [](const std::string& lesson, const std::string&) {
             WriteText(lesson + "a.txt", "text");
             return lesson + "a.txt";
         },
         ""},
        {"a name whose backslashes are separators",
         [](const std::string& lesson, const std::string&) {
             WriteText(lesson + "sub/a.txt", "text");
             return lesson + "sub\\a.txt";
         },
         ""},
        {"a link inside the lesson to a file inside it",
         [](const std::string& lesson, const std::string&) {
             // Links are judged by where they lead: this one stays inside and is read, while the
             // same kind of link to a file in the outside folder is refused.
             WriteText(lesson + "a.txt", "text");
             fs::create_symlink(lesson + "a.txt", lesson + "link.txt");
             return lesson + "link.txt";
         },
         ""},
        {"a name that leads out with ../",
         [](const std::string& lesson, const std::string& outside) {
             // The file really exists, so the refusal can only come from its place and not from
             // its absence.
             WriteText(outside + "secret.txt", "text");
             return lesson + "../outside/secret.txt";
         },
         "lies outside the lesson"},
        {"a file in a folder beside it whose name starts with the folder's",
         [](const std::string& lesson, const std::string&) {
             // Turns ".../scripts/" into ".../scripts-extra/". A prefix comparison that ignored
             // the closing slash would take this folder for part of the lesson.
             const std::string sibling = lesson.substr(0, lesson.size() - 1) + "-extra/";
             WriteText(sibling + "secret.txt", "text");
             return sibling + "secret.txt";
         },
         "lies outside the lesson"},
        {"a link to a file beside the lesson",
         [](const std::string& lesson, const std::string& outside) {
             WriteText(outside + "secret.txt", "text");
             fs::create_symlink(outside + "secret.txt", lesson + "link.txt");
             return lesson + "link.txt";
         },
         "lies outside the lesson"},
        {"an absolute name written after the folder, as a setting's is",
         [](const std::string& lesson, const std::string&) { return lesson + "/etc/hostname"; },
         "refused: it is an absolute name"},
        {"an absolute name written with backslashes after the folder",
         [](const std::string& lesson, const std::string&) { return lesson + "\\etc\\hostname"; },
         "refused: it is an absolute name"},
        {"an absolute name elsewhere",
         [](const std::string&, const std::string&) { return std::string("/etc/hostname"); },
         "lies outside the lesson"},
        {"a FIFO",
         [](const std::string& lesson, const std::string&) {
             // Opening a FIFO for reading normally waits for a writer, and there is none here, so
             // the kind of file has to be found out without a blocking open or the test would
             // hang.
             EXPECT_EQ(::mkfifo((lesson + "fifo").c_str(), 0600), 0);
             return lesson + "fifo";
         },
         "it is a FIFO"},
        {"a link to a device",
         [](const std::string& lesson, const std::string&) {
             // The device never reaches an end of file, so it must be refused by kind before it is
             // read. Its target also lies outside the lesson, yet the warning has to name the
             // kind.
             fs::create_symlink("/dev/zero", lesson + "zero");
             return lesson + "zero";
         },
         "it is a character device"},
        {"a folder",
         [](const std::string& lesson, const std::string&) {
             fs::create_directories(lesson + "folder");
             return lesson + "folder";
         },
         "it is a folder"},
        {"a file larger than its kind may be",
         [](const std::string& lesson, const std::string&) {
             WriteText(lesson + "big.txt", "");
             // Grows the empty file to one byte past the bound, 16 MiB + 1 = 16777217 bytes,
             // without writing that much text.
             fs::resize_file(lesson + "big.txt", LessonFileKinds::PanelScript.maxBytes + 1);
             return lesson + "big.txt";
         },
         "more than the 16 MiB a panel script may have"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder for each row, since several rows create the same names and create_symlink
        // throws when the link is already there.
        Scratch scratch;
        // The lesson folder's own name holds a backslash: it is no separator there.
        const std::string lesson = scratch.File("Unit 1\\Part 2/scripts/");
        const std::string outside = scratch.File("Unit 1\\Part 2/outside/");
        // Made here because some rows create nothing inside the lesson. The outside folder appears
        // only when a row writes into it.
        fs::create_directories(lesson);
        const std::string path = row.make(lesson, outside);
        // Needs a name: a temporary would be destroyed at the end of the statement and lift the
        // restriction before the calls below.
        const LessonFolders folders({lesson});
        ::testing::internal::CaptureStderr();
        // Both calls run inside the capture, so an accepted file must pass the existence test and
        // the read without a word.
        const bool exists = LessonFiles::Exists(path);
        const std::optional<std::string> text =
            LessonFiles::Read(path, LessonFileKinds::PanelScript);
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        if (row.refusal.empty()) {
            EXPECT_TRUE(exists);
            EXPECT_EQ(text, "text");
            EXPECT_EQ(warnings, "");
        } else {
            // The existence test knows no kind: only the bound of the largest applies to it.
            const bool onlyTooLarge = row.refusal.find("more than") != std::string::npos;
            EXPECT_EQ(exists, onlyTooLarge);
            EXPECT_FALSE(text.has_value());
            EXPECT_NE(warnings.find(row.refusal), std::string::npos) << warnings;
        }
    }
}

TEST(LessonFiles, AMissingFileIsNoRefusalAndGivesNoWarning) {
    Scratch scratch;
    const LessonFolders folders({scratch.Path() + "/"});
    ::testing::internal::CaptureStderr();
    // The path lies inside the lesson, so absence is the only reason for the result. Callers get
    // the same false and empty values as for a refusal; only the silence differs.
    EXPECT_FALSE(LessonFiles::Exists(scratch.File("missing.png")));
    EXPECT_FALSE(LessonFiles::Read(scratch.File("missing.png"), LessonFileKinds::Picture));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace drillbook::platform
