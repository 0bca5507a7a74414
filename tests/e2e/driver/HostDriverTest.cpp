// The host's manager, window and driver protocol, with a stand-in component.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <drillbook/DrillbookComponent.h>

#include "../DriverRun.h"
#include "../host/TestFolders.h"

namespace drillbook::e2e {
namespace {

using drillbook::host::testing_support::TempFolder;

// Each test gets its own lesson folder and runtime directory, so nothing a run leaves behind
// reaches another test.
class HostDriver : public testing::Test {
  protected:
    HostDriver() {
        lesson.Write("settings.ini", settings);
        lesson.Write("rules.txt", "totalset 1\n");
    }
    // Points the driver's runtime directory at the fixture's folder, which lets a test prepare and
    // inspect the private folder without touching the user's own. Successive calls in one test
    // share both folders.
    DriverRun Run(const std::string& input) {
        return RunDriver(FAKE_COMPONENT, lesson.Path().string(), input, {},
                         {{"XDG_RUNTIME_DIR", runtime.Path().string()}});
    }

    // The help key makes the tool's Show send the "Help" resource command; tests that need other
    // settings overwrite the file before they run.
    std::string settings = "help = pages/help.html\n";
    TempFolder lesson;
    TempFolder runtime;
};

// Walks one tool through its whole life. Calls the tool makes during a command must come before
// that command's "ok", as with ToolbarCommand when Exit is enabled, and a query prints its value
// first and then "ok".
TEST_F(HostDriver, AnswersEveryCommandAndPrintsTheToolsCallsAsTheyHappen) {
    const DriverRun run =
        Run("startup\nget width\nset width 4500\nget width\nmove 1440\nget left\nget height\n"
            "get id\nnavenabled \"Main Menu\" 0\nnavenabled? \"Main Menu\"\n"
            "toolbarenabled Exit 1\ntoolbarenabled? Exit\nshutdown\n");
    ASSERT_EQ(run.exitCode, 0) << run.Transcript();
    const std::vector<std::string> expected = {
        "manager GetSettings",
        "manager GetRules",
        "play \"audio/hello.wav\"",
        "manager ResourceCommand \"Help\" 1 \"pages/help.html\"",
        "manager ResourceCommand \"Culture Tips\" 0",
        "ok",
        "value 3000",
        "ok",
        "ok",
        "value 4500",
        "ok",
        "ok",
        "value 1440",
        "ok",
        "value 1500",
        "ok",
        "value \"Drillbook\"",
        "ok",
        "ok",
        "value 0",
        "ok",
        "manager ToolbarCommand \"Exit\"",
        "ok",
        "value 1",
        "ok",
        "manager ToolShutDown",
        "ok",
    };
    // The first line is the private temporary folder the tool was given (below).
    ASSERT_GE(run.lines.size(), 1u);
    // Index 1 is left out because it holds the "temp" line, whose path differs from run to run.
    // GetSettings stands before it, since the tool fetches its settings first and only then asks
    // for the folder.
    EXPECT_EQ(std::vector<std::string>(run.lines.begin() + 2, run.lines.end()),
              std::vector<std::string>(expected.begin() + 1, expected.end()))
        << run.Transcript();
    EXPECT_EQ(run.lines[0], expected[0]);
}

TEST_F(HostDriver, GivesThePrivateTemporaryFolderUnderTheRuntimeDirectory) {
    // No command is needed: the tool traces the folder while it is being initialised.
    const DriverRun run = Run("");
    const std::string folder = (runtime.Path() / "drillbook").string();
    ASSERT_EQ(run.Starting("temp "), std::vector<std::string>{"temp " + folder + "/"})
        << run.Transcript();
    struct stat info {};
    // lstat does not follow links, so a symbolic link in the folder's place would fail the
    // directory check.
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits; what is left must give access to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(HostDriver, ClearsRecordingsACrashedHostLeftButNotThoseOfARunningOne) {
    // The private folder as a host that ended without taking its tool down leaves it.
    const std::filesystem::path folder = runtime.Path() / "drillbook";
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    const std::filesystem::path recording = runtime.Write("drillbook/take.wav", "RIFF");
    const std::filesystem::path other = runtime.Write("drillbook/notes.txt", "kept");

    {
        // Another host runs: it holds the folder's lock for as long as it lives.
        const int running = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(running, 0);
        // A shared lock can be held by several processes at once but keeps out an exclusive one.
        // O_CLOEXEC matters here: a copy of the descriptor inherited by a started program would
        // hold the lock even after this one is closed.
        ASSERT_EQ(::flock(running, LOCK_SH), 0);
        const DriverRun run = Run("");
        ::close(running);
        EXPECT_EQ(run.exitCode, 0) << run.Transcript();
        EXPECT_TRUE(std::filesystem::exists(recording)) << "a running host's recording went";
    }

    // Closing the descriptor released the lock, so the same empty run now finds the folder unused
    // and the recording goes.
    const DriverRun run = Run("");
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_FALSE(std::filesystem::exists(recording)) << "a stale recording stayed";
    EXPECT_TRUE(std::filesystem::exists(other)) << "only recordings are cleared";
}

// The driver carries on after each error, so one script can collect them all. Startup, the
// expectation that holds and the release add no error line, which leaves five.
TEST_F(HostDriver, FailsTheRunOnABadCommandAFailedCallOrAnExpectationThatDoesNotHold) {
    const DriverRun run =
        Run("startup\nfly away\nset width -1\nexpect window.visible true\n"
            "expect window.visible false\nexpect answers.7.caption \"x\"\nrelease\nshow\n");
    EXPECT_EQ(run.exitCode, 1) << run.Transcript();
    const auto errors = run.Starting("error ");
    ASSERT_EQ(errors.size(), 5u) << run.Transcript();
    EXPECT_EQ(errors[0], "error unknown command \"fly\"");
    EXPECT_EQ(errors[1], "error a negative width");
    EXPECT_EQ(errors[2], "error expectation failed: window.visible is true, not false");
    // A path that leads to no object reads as "nothing" and fails the comparison like a wrong
    // value.
    EXPECT_EQ(errors[3], "error expectation failed: answers.7.caption is nothing, not \"x\"");
    EXPECT_EQ(errors[4], "error no tool object (it was released)");
}

TEST_F(HostDriver, WritesDownAMessageBoxAndDismissesIt) {
    // The value holds a colon and a comma, and both must come through to the box unchanged.
    lesson.Write("settings.ini", "messagebox = Error: 91, Object variable not set\n");
    const DriverRun run = Run("show\n");
    ASSERT_EQ(run.exitCode, 0) << run.Transcript();
    const int box = run.Find("messagebox \"Error: 91, Object variable not set\"");
    ASSERT_GE(box, 0) << run.Transcript();
    // The closing line has to follow the box's line directly. The tool traces it only after the
    // box's event loop ends, so a box left open would never get this far.
    EXPECT_EQ(run.Find("messagebox closed", box), box + 1) << run.Transcript();
}

TEST_F(HostDriver, TellsTheToolAndTheAuthorAboutMissingAndRepeatedSettings) {
    std::filesystem::remove(lesson.Path() / "settings.ini");
    std::filesystem::remove(lesson.Path() / "rules.txt");
    DriverRun run = Run("startup\n");
    // Errors the tool reports to the manager are printed but do not fail the run, unlike a failed
    // command.
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_GE(run.Find("manager ReportError 0 \"Empty Collection\""), 0) << run.Transcript();
    EXPECT_GE(run.Find("manager ReportError 11 \"Missing Rules\""), 0) << run.Transcript();
    EXPECT_NE(run.errors.find("settings.ini: cannot be read"), std::string::npos);

    // The keys differ only in case and still count as a repeat; the warning names both the second
    // line and the first.
    lesson.Write("settings.ini", "WIDTH=1\nwidth=2\n");
    run = Run("");
    EXPECT_NE(run.errors.find("settings.ini:2: warning: key \"width\" repeats line 1"),
              std::string::npos)
        << run.errors;
}

TEST_F(HostDriver, OpensOnlyResourcePagesThatAreFilesOfTheLesson) {
    // This page really exists, so the refusal of its absolute path comes from where it lies and
    // not from a missing file.
    runtime.Write("secret.html", "<p>not the lesson's</p>");
    lesson.Write("pages/tips.html", "<p>tips</p>");
    // The three ways to miss: climbing out with "..", an absolute path, and a path inside the
    // lesson that names no file.
    for (const std::string& page :
         {std::string("../") + runtime.Path().filename().string() + "/secret.html",
          (runtime.Path() / "secret.html").string(), std::string("pages/none.html")}) {
        lesson.Write("settings.ini", "open = " + page + "\n");
        const DriverRun run = Run("show\n");
        // A refused page is a message on the error output, not a failed command.
        EXPECT_EQ(run.exitCode, 0) << run.Transcript();
        EXPECT_NE(
            run.errors.find("Culture Tips: resource \"" + page + "\" is not a file of the lesson"),
            std::string::npos)
            << page << "\n"
            << run.errors;
    }
    lesson.Write("settings.ini", "open = pages/tips.html\n");
    const DriverRun run = Run("show\n");
    // The counterpart: a page that does exist in the lesson must draw no such message, so refusing
    // everything would not pass.
    EXPECT_EQ(run.errors.find("is not a file of the lesson"), std::string::npos) << run.errors;
}

TEST_F(HostDriver, SavesAScreenshotAndRefusesAMissingLessonFolder) {
    const std::string shot = (runtime.Path() / "shot.png").string();
    const DriverRun run = Run("show\nscreenshot \"" + shot + "\"\n");
    ASSERT_EQ(run.exitCode, 0) << run.Transcript();
    // file_size throws when the file does not exist, so a screenshot that was never written fails
    // here too.
    EXPECT_GT(std::filesystem::file_size(shot), 0u);

    const DriverRun missing = RunDriver(FAKE_COMPONENT, (lesson.Path() / "nowhere").string(), "");
    // Exit code 2 means the run could not begin; 1 is for a run in which a command failed.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.errors.find("is not a lesson folder"), std::string::npos);
}

// The version has to be read and compared before the tool is created. The message must give both
// what was found and that the host needs something else.
TEST_F(HostDriver, RefusesAComponentOfAnotherVersionBeforeCreatingATool) {
    struct Row {
        const char* name;
        const char* component;
        std::string found;
    };
    // Each of those components aborts if a tool object is asked of it.
    const Row rows[] = {
        {"another major version", FAKE_COMPONENT_OTHER_MAJOR,
         "major version " + std::to_string(DRILLBOOK_VERSION_MAJOR + 1) + ", interface " +
             std::to_string(DRILLBOOK_INTERFACE_VERSION)},
        {"another interface", FAKE_COMPONENT_OTHER_INTERFACE,
         "major version " + std::to_string(DRILLBOOK_VERSION_MAJOR) + ", interface 99"},
    };
    // The script asks for "show", so a host that skipped the check would go on to create a tool
    // and hit the abort.
    for (const Row& row : rows) {
        const DriverRun run = RunDriver(row.component, lesson.Path().string(), "show\n");
        EXPECT_EQ(run.exitCode, 2) << row.name << "\n" << run.Transcript();
        EXPECT_NE(run.errors.find(row.found), std::string::npos) << row.name << ": " << run.errors;
        EXPECT_NE(run.errors.find("this host needs"), std::string::npos) << row.name;
        // Not even the GetSettings line may appear, since that would mean a tool had been
        // initialised.
        EXPECT_TRUE(run.lines.empty()) << row.name << "\n" << run.Transcript();
    }
}

}  // namespace
}  // namespace drillbook::e2e
