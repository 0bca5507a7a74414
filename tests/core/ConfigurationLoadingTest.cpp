// The loading sequence: settings and folders from the manager, the recording file's name, the
// four blocks in order with the first failure stopping the rest, and the notices of each case.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "ConfigurationFixture.h"
#include "config/LoadConfiguration.h"

namespace drillbook::testing {
namespace {

using Notices = std::vector<fakes::FakeToolManager::Notice>;

// Runs the whole loading sequence. The base fixture has already filled the module's folders, so
// the constructor empties them again; a folder found set after Load() was therefore fetched by the
// loading itself.
class LoadConfigurationTest : public ConfigurationFixture {
  protected:
    LoadConfigurationTest() {
        module.gPicturePath.clear();
        module.gScriptPath.clear();
        module.gAudioPath.clear();
        module.gSpeechPath.clear();
        module.gAnimPath.clear();
    }
    // Settings with which every block succeeds.
    void Complete() {
        Set("toolbar", "tools.txt");
        Set("nav", "nav.txt");
        // Both scripts must exist: a script that is named but missing does not fail its block, but
        // it adds a notice and would spoil the tests that expect none.
        system.AddFile("/lesson/scripts/tools.txt");
        system.AddFile("/lesson/scripts/nav.txt");
    }
    // Takes the source by value, so passing fixedBytes copies it and Load() can be called several
    // times in one test.
    bool Load(CTempFile::RandomSource source) {
        return LoadConfiguration(Context(), CTempFile(std::move(source)));
    }
    bool Load() { return Load(fixedBytes); }

    // Known bytes make the recording file's name predictable: each byte becomes two upper-case hex
    // digits, so 0x01, 0x23 starts the name with "0123".
    CTempFile::RandomSource fixedBytes = [] {
        return std::array<std::uint8_t, 16>{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                            0x00, 0x07, 0x10, 0x99, 0xA0, 0xFF, 0x0F, 0xF0};
    };
};

TEST_F(LoadConfigurationTest, WhenEverythingAppliesThereIsNoNoticeAndTheFoldersAreSet) {
    Complete();
    // Without a size key the window block would log nothing, and its place in the order could not
    // be checked. 640 pixels at 15 twips give the 9600 looked for below.
    Set("WIDTH", "640");
    EXPECT_TRUE(Load());
    EXPECT_TRUE(manager.errors.empty());
    EXPECT_EQ(log.StartingWith("Mgr."),
              (std::vector<std::string>{"Mgr.GetSettings", "Mgr.GetPicturePath",
                                        "Mgr.GetScriptPath", "Mgr.GetAudioPath",
                                        "Mgr.GetSpeechPath", "Mgr.GetToolFolder(drill-1,Anim)",
                                        "Mgr.GetToolFolder(drill-1,Temp)"}));
    EXPECT_EQ(module.gPicturePath, "/lesson/pictures/");
    EXPECT_EQ(module.gScriptPath, "/lesson/scripts/");
    EXPECT_EQ(module.gAudioPath, "/lesson/audio/");
    EXPECT_EQ(module.gSpeechPath, "/lesson/speech/");
    EXPECT_EQ(module.gAnimPath, "/lesson/anim/");
    EXPECT_EQ(module.gRecordFile, "/tmp/drillbook/0123456789ABCDEF00071099A0FF0FF0.wav");
    // The blocks ran in their order.
    EXPECT_TRUE(
        HasInOrder(log, {"Form.Width=9600", "rosToolbar.BringToFront", "rosNav.BringToFront",
                         "Orvmovie.BringToFront", "rosBackground.ShowPage(Form1)"}))
        << log.Dump();
}

// The generator's exception does not reach the caller. The name is left empty, the folder and
// extension are still joined around it, and the blocks run as usual.
TEST_F(LoadConfigurationTest, AnEmptyNameFromTheGeneratorStillNamesAFileAndLoadingGoesOn) {
    Complete();
    EXPECT_TRUE(
        Load([]() -> std::array<std::uint8_t, 16> { throw std::runtime_error("no randomness"); }));
    EXPECT_EQ(module.gRecordFile, "/tmp/drillbook/.wav");
    EXPECT_TRUE(manager.errors.empty());
}

// The settings are checked before any folder is asked for, so GetSettings is the only getter in
// the log and the recording file stays unnamed.
TEST_F(LoadConfigurationTest, AnEmptyCollectionIsReportedTwiceAndNothingElseRuns) {
    EXPECT_FALSE(Load());
    EXPECT_EQ(manager.errors, (Notices{{0, "Empty Collection"}, {11, ""}}));
    EXPECT_EQ(log.StartingWith("Mgr.Get"), (std::vector<std::string>{"Mgr.GetSettings"}));
    EXPECT_EQ(module.gRecordFile, "");
}

// Each failure gives two notices: the block reports the cause with number 5, then the sequence
// names the block with number 0. The last column is a log prefix belonging to what comes after the
// failure, and it must not appear. An empty value counts as a missing key.
TEST_F(LoadConfigurationTest, TheFirstFailingBlockIsNamedAndTheLaterOnesDoNotRun) {
    const struct {
        const char* name;
        const char* key;
        const char* value;
        Notices notices;
        const char* notRun;
    } rows[] = {
        {"no toolbar key", "toolbar", "", {{5, "Toolbar script file"}, {0, "Toolbar"}}, "rosNav."},
        {"no navigation key", "nav", "", {{5, "Nav script file"}, {0, "Navigation"}}, "Orvmovie."},
        {"a missing set button picture",
         "btnSet1.picture",
         "set1.bmp",
         {{5, "set1.bmp"}, {0, "Client"}},
         "rosBackground.ShowPage"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Order matters here: the previous row's keys and log go first, then the working settings
        // come back, and last the row's own key overrides one of them or adds a picture with no
        // file.
        UseOnly({});
        Complete();
        Set(row.key, row.value);
        manager.errors.clear();
        module.gRecordFile.clear();

        EXPECT_FALSE(Load());
        EXPECT_EQ(manager.errors, row.notices);
        EXPECT_TRUE(log.StartingWith(row.notRun).empty()) << log.Dump();
        // Set before the blocks ran, and kept.
        EXPECT_EQ(module.gPicturePath, "/lesson/pictures/");
        EXPECT_FALSE(module.gRecordFile.empty());
    }
}

// Folders are fetched one after another, so a failure at the audio folder leaves the script folder
// already stored and the audio folder empty.
TEST_F(LoadConfigurationTest, AnyOtherFailureIsReportedWithAnEmptyMessage) {
    Complete();
    manager.FailOn("GetAudioPath");
    EXPECT_FALSE(Load());
    EXPECT_EQ(manager.errors, (Notices{{0, ""}}));
    EXPECT_EQ(module.gScriptPath, "/lesson/scripts/") << "what was fetched stays";
    EXPECT_EQ(module.gAudioPath, "");
    EXPECT_TRUE(log.StartingWith("rosBackground.").empty()) << "no block ran";

    // The second half takes the getter's failure away and lets the manager hand out no collection
    // at all. The outcome is the same general notice, unlike the two notices for a collection that
    // is empty.
    manager.StopFailing("GetAudioPath");
    manager.errors.clear();
    manager.settings = nullptr;
    EXPECT_FALSE(Load());
    EXPECT_EQ(manager.errors, (Notices{{0, ""}}));
}

// No keys are set, so loading has something to report. The report itself then fails, and that
// exception is not swallowed.
TEST_F(LoadConfigurationTest, AFailingReportInTheTrapReachesTheCaller) {
    manager.FailOn("ReportError");
    EXPECT_THROW(Load(), std::exception);
}

}  // namespace
}  // namespace drillbook::testing
