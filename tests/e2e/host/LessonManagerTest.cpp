/*
 * Runs a LessonManager on a temporary lesson folder and watches what it returns and what it
 * reports. Two callbacks given at construction record the reports: manager events, turned into
 * text by DriverLine, and notices meant for a person. The tests compare these two lists with the
 * values handed back by the settings, rules and folder calls. The last test covers the check a
 * folder passes before a manager is built on it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "LessonManager.h"
#include "TestFolders.h"

namespace drillbook::host {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempFolder;

class LessonManagerTest : public testing::Test {
  protected:
    LessonManager MakeManager() {
        // The callbacks hold a pointer to the fixture and append to its vectors, so a manager must
        // not outlive the test that made it. Each test keeps its manager in a local variable,
        // which sees to that.
        return LessonManager(
            LessonManager::CanonicalLessonFolder(temp_.Path()),
            [this](const ManagerEvent& e) { events_.push_back(DriverLine(e)); },
            [this](const std::string& n) { notices_.push_back(n); });
    }
    // Made canonical like the folder the manager gets; otherwise the comparisons would fail where
    // the temporary folder is reached through a symbolic link.
    std::string Folder() const { return std::filesystem::canonical(temp_.Path()).string() + "/"; }

    TempFolder temp_;
    std::vector<std::string> events_;
    std::vector<std::string> notices_;
};

TEST_F(LessonManagerTest, ServesSettingsWithCaseInsensitiveKeysAndPassesOnTheWarnings) {
    temp_.Write("settings.ini", "toolbar=toolbar.txt\nTOOLBAR=tools.txt\n");
    auto manager = MakeManager();
    const auto settings = manager.GetSettings(nullptr);
    ASSERT_NE(settings, nullptr);
    // The key is asked for in a third spelling, and the later of the two lines wins.
    EXPECT_EQ(settings->Item("Toolbar"), "tools.txt");
    EXPECT_EQ(events_, std::vector<std::string>{"manager GetSettings"});
    // The reader's warning travels as a notice, not as an event, so the list of events above holds
    // the call alone.
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].rfind("settings.ini:2: warning: ", 0), 0u);
}

TEST_F(LessonManagerTest, ServesTheRulesScriptLineByLine) {
    temp_.Write("rules.txt", "totalset 1\r\nset 1\r\n");
    auto manager = MakeManager();
    const auto rules = manager.GetRules(nullptr);
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(*rules, (RulesCollection{"totalset 1", "set 1"}));
    EXPECT_EQ(events_, std::vector<std::string>{"manager GetRules"});
}

TEST_F(LessonManagerTest, GivesNoCollectionForAMissingFileAndSaysWhich) {
    auto manager = MakeManager();
    // A missing file gives a null pointer, not an empty collection, so callers must test the
    // result before using it. Each failed call adds one notice, in call order.
    EXPECT_EQ(manager.GetSettings(nullptr), nullptr);
    EXPECT_EQ(manager.GetRules(nullptr), nullptr);
    ASSERT_EQ(notices_.size(), 2u);
    EXPECT_EQ(notices_[0].rfind("settings.ini: cannot be read", 0), 0u);
    EXPECT_EQ(notices_[1].rfind("rules.txt: cannot be read", 0), 0u);
}

TEST_F(LessonManagerTest, HandsOutTheLessonFoldersEachEndingWithASeparator) {
    TempFolder runtime;
    // The "Temp" folder is made under XDG_RUNTIME_DIR, so the variable must point to the test's
    // own folder before GetToolFolder is called.
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().string());
    auto manager = MakeManager();
    EXPECT_EQ(manager.GetPicturePath(nullptr), Folder() + "pictures/");
    EXPECT_EQ(manager.GetAudioPath(nullptr), Folder() + "audio/");
    EXPECT_EQ(manager.GetScriptPath(nullptr), Folder() + "scripts/");
    EXPECT_EQ(manager.GetSpeechPath(nullptr), Folder() + "speech/");
    // The tool asks for "Anim" but the folder on disk is lower-case "anim", which matters on a
    // file system that tells case apart.
    EXPECT_EQ(manager.GetToolFolder("drillbook", "Anim"), Folder() + "anim/");
    const std::string temp = manager.GetToolFolder("drillbook", "Temp");
    EXPECT_EQ(temp, (runtime.Path() / "drillbook").string() + "/");
    struct stat info {};
    ASSERT_EQ(::lstat(temp.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: 0700 gives the owner full
    // access and others none.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A folder name the manager does not know is an exception, not an empty path.
    EXPECT_THROW(manager.GetToolFolder("drillbook", "Music"), std::invalid_argument);
}

TEST_F(LessonManagerTest, ReportsARefusedTemporaryFolderToTheToolAndThePerson) {
    TempFolder runtime;
    const auto unsafe = runtime.Path() / "drillbook";
    // The mode is set by a separate chmod because the umask narrows the one given at creation:
    // with a umask of 022 the folder would start as 0755, not 0777.
    std::filesystem::create_directory(unsafe);
    ::chmod(unsafe.c_str(), 0777);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.Path().string());
    auto manager = MakeManager();
    // The tool gets the exception and the person gets the notice, so the failure has to go out
    // both ways.
    EXPECT_THROW(manager.GetToolFolder("drillbook", "Temp"), std::runtime_error);
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_NE(notices_[0].find("open to other users"), std::string::npos);
}

TEST_F(LessonManagerTest, TellsEveryNoticeAndCommandInTheDriversLineFormat) {
    auto manager = MakeManager();
    manager.ReportError(nullptr, 5, "Toolbar script file");
    manager.ResourceCommand("Culture Tips", 2, std::string("tips.html"));
    // std::nullopt leaves the last argument out of the line, while the empty string on the next
    // call prints as "". The line format keeps the two apart.
    manager.ResourceCommand("Help", 0, std::nullopt);
    manager.ResourceCommand("Help", 1, std::string(""));
    manager.NavigateTo(nullptr, "Main Menu");
    // Quotes inside a text are escaped with a backslash, so the end of the quoted argument stays
    // clear to whoever reads the line.
    manager.ToolbarCommand(nullptr, "Say \"again\"");
    manager.ToolShutDown(nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "manager ReportError 5 \"Toolbar script file\"",
                           "manager ResourceCommand \"Culture Tips\" 2 \"tips.html\"",
                           "manager ResourceCommand \"Help\" 0",
                           "manager ResourceCommand \"Help\" 1 \"\"",
                           "manager NavigateTo \"Main Menu\"",
                           "manager ToolbarCommand \"Say \\\"again\\\"\"",
                           "manager ToolShutDown",
                       }));
}

TEST(LessonFolder, MustBeAnExistingDirectory) {
    TempFolder temp;
    const auto file = temp.Write("plain.txt", "x");
    EXPECT_THROW(LessonManager::CanonicalLessonFolder(temp.Path() / "missing"), std::runtime_error);
    // Existing is not enough: a regular file is refused just like a missing path.
    EXPECT_THROW(LessonManager::CanonicalLessonFolder(file), std::runtime_error);
    // The "." must vanish from the result, which ends in exactly one separator. File paths can
    // then be made by appending a name.
    const std::string folder = LessonManager::CanonicalLessonFolder(temp.Path() / ".");
    EXPECT_EQ(folder, std::filesystem::canonical(temp.Path()).string() + "/");
}

}  // namespace
}  // namespace drillbook::host
