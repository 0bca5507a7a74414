// Faults the real host and component must survive, each on a copy of the sample lesson run by
// drillbook-host --driver: the screen keeps working as far as it can, and the notices and the
// host's messages say what went wrong.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../../platform/recognizer/BrokenModel.h"
#include "../../support/SkipOutsideCi.h"
#include "../DriverRun.h"
#include "../host/TestFolders.h"

namespace drillbook::e2e {
namespace {

namespace fs = std::filesystem;
using drillbook::host::testing_support::TempFolder;

// Runs drillbook-host on a throwaway copy of the sample lesson with one thing it relies on broken,
// and judges the run by its exit code, the lines it printed, its error output and the recordings
// left behind. The fixture holds the two folders a host sees, the lesson and the runtime folder,
// and its Run plays a whole script in one go. Tests that must act between two commands, such as
// deleting a folder or sending a signal, hold a DriverSession instead. Guard objects break a
// folder and put it back when they go out of scope, so the order in which they are declared
// matters.
const fs::path kSample = DRILLBOOK_SAMPLE_LESSON;
// Compared as a whole line, number and quoted text included, so a change of wording in the notice
// fails the recogniser tests.
const std::string kConnectFailed = "manager ReportError 12 \"Could not connect to SR engine.\"";

// Matches a complete line; for a line whose end varies, use CountStarting.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// With position 0, rfind tests just the start of the line, so a prefix found further along does
// not count. A prefix may stop inside a quoted name: play "audio/right counts each sound whose
// file name begins with right.
long CountStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// lstat looks at a symbolic link itself and not at its target. The mask drops the file type, so a
// regular file's 0100600 comes back as 0600. If lstat fails, the zeroed struct gives 0, which
// equals neither of the modes the tests expect.
mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Looks at the folder's own entries, not at those of folders below it.
std::vector<fs::path> Recordings(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    // The error code keeps a folder that is missing, or is a plain file, from throwing: the loop
    // then runs zero times and the list is empty. The refused-folder tests rely on this, as there
    // the private folder may not exist or may not be a folder.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".wav") found.push_back(entry.path());
    }
    return found;
}

// A folder in which nothing can be created or deleted for as long as this lives. As root,
// whom permissions do not stop, the folder is made immutable instead.
class Unwritable {
  public:
    // The folder must already exist. Taking hold can fail, for instance on a file system without
    // the immutable flag, so a test has to ask Held() before it relies on the lock.
    explicit Unwritable(fs::path folder) : folder_(std::move(folder)) {
        if (::geteuid() == 0) {
            held_ = std::system(("chattr +i '" + folder_.string() + "' 2>/dev/null").c_str()) == 0;
        } else {
            // Mode 0500 keeps read and search, so the folder can still be listed while the lock is
            // on; without the write bit no entry can be added or removed.
            held_ = ::chmod(folder_.c_str(), 0500) == 0;
        }
    }
    // Has to run before the folder is removed, since a locked folder's contents cannot be deleted.
    // A lock declared in a test body does, because the fixture's folders outlive it. Mode 0700 is
    // the mode the private folder had before the lock.
    ~Unwritable() {
        // A lock that never took has changed nothing, so there is nothing to undo.
        if (!held_) return;
        if (::geteuid() == 0) {
            if (std::system(("chattr -i '" + folder_.string() + "'").c_str()) != 0)
                ADD_FAILURE() << folder_ << " stays immutable";
        } else {
            ::chmod(folder_.c_str(), 0700);
        }
    }
    // A copy would lift the lock when it was destroyed, while the first object still counted on
    // it.
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    bool Held() const { return held_; }

  private:
    fs::path folder_;
    // True once the folder has really been changed; it decides both what the test may assume and
    // whether the destructor acts.
    bool held_ = false;
};

// A file system of `size` (such as "16k") mounted over a folder for as long as this lives,
// private to its owner. Only root may mount one.
class SmallFileSystem {
  public:
    // The user check comes first, so mount is not even tried without root. The mounted root's
    // mode, 0700, hides that of the folder beneath, which is why the caller need not set it.
    SmallFileSystem(fs::path folder, const std::string& size) : folder_(std::move(folder)) {
        held_ = ::geteuid() == 0 &&
                std::system(("mount -t tmpfs -o size=" + size + ",mode=0700 tmpfs '" +
                             folder_.string() + "' 2>/dev/null")
                                .c_str()) == 0;
    }
    // The lazy unmount (-l) detaches the folder at once even if a process still has a file open
    // there, so the runtime folder can be cleared afterwards.
    ~SmallFileSystem() {
        if (held_ && std::system(("umount -l '" + folder_.string() + "'").c_str()) != 0) {
            ADD_FAILURE() << "cannot unmount the small file system on " << folder_;
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;
    bool Held() const { return held_; }

  private:
    fs::path folder_;
    bool held_ = false;
};

// A copy of the sample lesson and a private runtime folder for the host.
class Fault : public ::testing::Test {
  protected:
    // The copy goes into a folder that already exists, and takes the subfolders with it. Tests may
    // then overwrite or delete lesson files without touching the sample.
    Fault() {
        fs::copy(kSample, lesson.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    // Gives the path without creating anything. The host makes this folder itself unless a test
    // has put something there first.
    fs::path PrivateFolder() const { return runtime.Path() / "drillbook"; }
    // emplace does not replace an existing key, so an XDG_RUNTIME_DIR passed in by the caller wins
    // over the fixture's.
    std::map<std::string, std::string> Environment(std::map<std::string, std::string> extra = {}) {
        extra.emplace("XDG_RUNTIME_DIR", runtime.Path().string());
        return extra;
    }
    // Plays the whole script before returning, so nothing can be changed on disk between its
    // commands; a DriverSession is for that.
    DriverRun Run(const std::string& input, const std::vector<std::string>& arguments = {},
                  const std::map<std::string, std::string>& environment = {}) {
        return RunDriver(DRILLBOOK_COMPONENT, lesson.Path().string(), input, arguments,
                         Environment(environment));
    }

    // As fixture members these are destroyed after the locals of the test body, so sessions, locks
    // and mounts are gone by then.
    TempFolder lesson;
    TempFolder runtime;
};

// From set selection: set 1's first question answered by each check box in turn, then Next:
// exactly one is right, and input comes back after each verdict.
const std::string kDrillOnSetSelection =
    "press background btnSet1\nexpect question.visible true\n"
    "click question\n"
    "press background btnCheckBox1\nwait 1000\nexpect window.enabled true\n"
    "press background btnCheckBox2\nwait 1000\nexpect window.enabled true\n"
    "press background btnCheckBox3\nwait 1000\nexpect window.enabled true\n"
    "press background btnNext\nexpect number.caption \"2\"\nshutdown\n";
// For a host whose intro video plays: "video end" finishes it and brings up set selection, where
// the shared part begins.
const std::string kDrillByClicks = "startup\nvideo end\n" + kDrillOnSetSelection;

// The script presses three check boxes once each, so one right and two wrong sounds account for
// all three verdicts, whichever box holds the right answer. A lost or doubled verdict changes one
// of the counts.
void ExpectTheDrillWentOn(const DriverRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_TRUE(Has(run.lines, "play \"audio/s1q1.wav\"")) << run.Transcript();
    EXPECT_EQ(CountStarting(run.lines, "play \"audio/right"), 1) << run.Transcript();
    EXPECT_EQ(CountStarting(run.lines, "play \"audio/wrong"), 2) << run.Transcript();
    EXPECT_TRUE(Has(run.lines, "manager ToolShutDown")) << run.Transcript();
}

// PULSE_SERVER names a socket inside the fresh runtime folder that nobody has created, so
// connecting to it fails whatever sound server the machine runs.
TEST_F(Fault, WithoutASoundServerSoundsPlayNothingAndTheDrillGoesOnWithoutANotice) {
    const DriverRun run =
        Run(kDrillByClicks, {}, {{"PULSE_SERVER", "unix:" + (runtime.Path() / "none").string()}});
    ExpectTheDrillWentOn(run);
    EXPECT_EQ(CountStarting(run.lines, "manager ReportError"), 0) << run.Transcript();
}

// The lesson's folder deleted while the lesson is open: every sound after it plays nothing,
// which the host's log says once, not once per click, and the drill goes on.
TEST_F(Fault, ALessonFolderDeletedWhileOpenIsSaidOnceInTheLog) {
    // The log gets a folder of its own, because the lesson's folder is deleted halfway through.
    TempFolder logs;
    const std::string errorFile = (logs.Path() / "errors.txt").string();
    {
        // A session is needed here: the folder has to vanish after the set is open and before the
        // next sound is asked for.
        DriverSession session(DRILLBOOK_COMPONENT, lesson.Path().string(), {}, Environment(),
                              errorFile);
        for (const char* command : {"startup", "video end", "press background btnSet1"}) {
            session.Command(command);
        }
        // From here on the question is clicked twice and two boxes are pressed, so several sounds
        // fail to open, and a message for each would push the count below past 1.
        fs::remove_all(lesson.Path());
        for (const char* command :
             {"click question", "press background btnCheckBox1", "wait 1000",
              "press background btnCheckBox2", "wait 1000", "click question", "shutdown"}) {
            session.Command(command);
        }
        EXPECT_TRUE(Has(session.Lines(), "manager ToolShutDown")) << session.Transcript();
        EXPECT_EQ(session.Finish(), 0) << session.Transcript();
    }
    // Read after the session has finished and been destroyed, so the host has written all it is
    // going to write.
    std::ifstream in(errorFile);
    const std::string errors{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(Occurrences(errors, "cannot be opened, and plays nothing"), 1) << errors;
}

// The recogniser refuses the connection: no capture device or model for the language.
struct RefusedRecognizer {
    // Also becomes the last part of the test's name, so it may hold letters, digits and
    // underscores but no spaces.
    const char* name;
    // Put in front of "startup", so a command here must end with its own newline.
    std::string firstCommand;
    std::vector<std::string> arguments;
    // Points the host at a model folder with nothing in it. No row sets this together with
    // brokenModel, as both choose the same environment variable.
    bool emptyModelFolder;
    std::string message;  // what the host's standard error says about it
    // The installed model with a file broken.
    std::optional<drillbook::testing::ModelBreak> brokenModel;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const RefusedRecognizer& row, std::ostream* out) { *out << row.name; }

using How = testing::ModelBreak::How;

class RecognizerRefused : public Fault, public ::testing::WithParamInterface<RefusedRecognizer> {};

// The refusal must cost the learner nothing but speech: the same drill by clicks has to give the
// same verdicts as in a run without the fault.
TEST_P(RecognizerRefused, GivesItsNoticeAndTheDrillGoesOnWithClicks) {
    const RefusedRecognizer& row = GetParam();
    TempFolder models;
    std::map<std::string, std::string> environment;
    if (row.emptyModelFolder) environment["DRILLBOOK_SR_MODELDIR"] = models.Path().string();
    // The damage is done to a copy in the temporary folder, and the host is sent there; the
    // installed model stays whole.
    if (row.brokenModel) {
        testing::MakeBrokenModel(DRILLBOOK_POCKETSPHINX_MODELDIR, "en-us", models.Path(),
                                 *row.brokenModel);
        environment["DRILLBOOK_SR_MODELDIR"] = models.Path().string();
    }
    const DriverRun run = Run(row.firstCommand + kDrillByClicks, row.arguments, environment);
    // Comparing the whole list checks that the notice comes once and that no other notice comes
    // with it.
    EXPECT_EQ(run.Starting("manager ReportError"), std::vector<std::string>{kConnectFailed})
        << run.Transcript();
    ExpectTheDrillWentOn(run);
    EXPECT_NE(run.errors.find(row.message), std::string::npos) << run.Transcript();
}

// The first row has the scripted recogniser refuse; the others make PocketSphinx meet a missing or
// damaged model. The means file is damaged in two ways, random bytes and cut in half, and each
// must give its own message, so the log tells a wrong format from a truncated file.
INSTANTIATE_TEST_SUITE_P(
    Faults, RecognizerRefused,
    ::testing::Values(
        RefusedRecognizer{"ScriptedConnectFails", "sr connect 0\n", {}, false, "", std::nullopt},
        RefusedRecognizer{"NoModelForTheLanguage",
                          "",
                          {"--recognizer", "pocketsphinx"},
                          true,
                          "no model for the language \"en-us\"",
                          std::nullopt},
        RefusedRecognizer{"ADefinitionCutShort",
                          "",
                          {"--recognizer", "pocketsphinx"},
                          false,
                          "mdef is cut short",
                          testing::ModelBreak{"en-us/mdef", How::CutInHalf, ""}},
        RefusedRecognizer{
            "RandomBytesForTheMeans",
            "",
            {"--recognizer", "pocketsphinx"},
            false,
            "means is not in the engine's s3 form",
            testing::ModelBreak{"en-us/means", How::Replace, testing::RandomBytes(4096)}},
        RefusedRecognizer{"MeansCutShort",
                          "",
                          {"--recognizer", "pocketsphinx"},
                          false,
                          "means is cut short",
                          testing::ModelBreak{"en-us/means", How::CutInHalf, ""}},
        RefusedRecognizer{"EmptyTransitionMatrices",
                          "",
                          {"--recognizer", "pocketsphinx"},
                          false,
                          "transition_matrices is not in the engine's s3 form",
                          testing::ModelBreak{"en-us/transition_matrices", How::Replace, ""}},
        RefusedRecognizer{
            "JunkFeatureParameters",
            "",
            {"--recognizer", "pocketsphinx"},
            false,
            "feat.params line 1 is not text",
            testing::ModelBreak{"en-us/feat.params", How::Replace, testing::RandomBytes(230)}}),
    [](const ::testing::TestParamInfo<RefusedRecognizer>& info) { return info.param.name; });

TEST_F(Fault, WithTheMicrophoneOnAndNoModelInputStaysEnabled) {
    TempFolder models;
    const DriverRun run =
        Run("startup\nvideo end\npress background btnSet1\nmic on\nwait 500\n"
            "expect window.enabled true\nexpect speech.status 1\n"
            "press background btnCheckBox1\nwait 1000\nexpect window.enabled true\nshutdown\n",
            {"--recognizer", "pocketsphinx"}, {{"DRILLBOOK_SR_MODELDIR", models.Path().string()}});
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    // The prefix covers question and verdict sounds alike. The script presses one box and never
    // clicks the question, so the single sound is that box's verdict.
    EXPECT_EQ(CountStarting(run.lines, "play \"audio/"), 1) << run.Transcript();
}

// The script has no "video end", so the screen must reach set selection by itself when the video
// fails; a host that waited for the video would fail the first expectations.
TEST_F(Fault, AVideoTheMediaBackendCannotPlayLeadsStraightToSetSelection) {
    lesson.Write("anim/intro.webm", "this is text, not a video");
    const DriverRun run =
        Run("startup\nexpect window.enabled true\nexpect prompt.visible true\n"
            "expect photo.visible true\n" +
            kDrillOnSetSelection);
    ExpectTheDrillWentOn(run);
    EXPECT_EQ(CountStarting(run.lines, "manager ReportError"), 0) << run.Transcript();
}

// Leaves the first set open with the microphone on; each test appends what is heard next and its
// own ending.
const std::string kStartAndSpeak = "startup\nvideo end\npress background btnSet1\nmic on\n";

// The manager cannot give the tool its temporary folder: the tool's loading fails with its
// notices, the host's message names the reason, and the tool still starts, unconfigured, and
// shuts down as the host asks; nothing is recorded anywhere.
struct RefusedFolder {
    const char* name;
    // Looked for in the host's error output, apart from the general "temporary folder refused"
    // text, so that each cause is told from the others.
    std::string reason;
};

void PrintTo(const RefusedFolder& row, std::ostream* out) { *out << row.name; }

class TemporaryFolderRefused : public Fault, public ::testing::WithParamInterface<RefusedFolder> {
  protected:
    // Makes the folder the host would use unusable as the row says; the runtime folder to use.
    fs::path Break(const std::string& name) {
        // The parent of the wanted folder is a plain file, so creating it fails even for root,
        // whom permissions would not stop.
        if (name == "CannotBeCreated") {
            runtime.Write("file", "x");
            return runtime.Path() / "file" / "below";
        }
        if (name == "IsAPlainFile") {
            runtime.Write("drillbook", "x");
        } else if (name == "IsOpenToOthers") {
            // The mode is set in a separate step because the umask could take bits away at
            // creation. It must agree with the "mode 755" in this row's reason.
            fs::create_directory(PrivateFolder());
            ::chmod(PrivateFolder().c_str(), 0755);
        } else if (name == "IsASymbolicLink") {
            // The link leads to a real, usable folder, so the refusal can come from nothing but
            // the link itself.
            fs::create_directory(runtime.Path() / "elsewhere");
            fs::create_directory_symlink(runtime.Path() / "elsewhere", PrivateFolder());
        }
        return runtime.Path();
    }
};

TEST_P(TemporaryFolderRefused, FailsTheLoadingWithItsNoticesAndTheHostSaysWhy) {
    const RefusedFolder& row = GetParam();
    const fs::path runtimeFolder = Break(row.name);
    // The runtime folder comes from Break: for CannotBeCreated it is a path below the plain file,
    // for the other rows the fixture's own folder with its private folder spoiled.
    const DriverRun run = RunDriver(DRILLBOOK_COMPONENT, lesson.Path().string(),
                                    kStartAndSpeak + "sr recordingfinished 2 0\nshutdown\n", {},
                                    {{"XDG_RUNTIME_DIR", runtimeFolder.string()}});
    // Unconfigured, the background panel has no set buttons, so the driver refuses the press.
    EXPECT_EQ(run.exitCode, 1) << run.Transcript();
    // The whole list is compared, so the press is the one command refused; turning the microphone
    // on, the finished recording and the shutdown are all still accepted.
    EXPECT_EQ(run.Starting("error "),
              std::vector<std::string>{"error the background panel has no button \"btnSet1\""})
        << run.Transcript();
    const std::vector<std::string> notices = {"manager ReportError 0 \"\"",
                                              "manager ReportError 11 \"\""};
    EXPECT_EQ(run.Starting("manager ReportError"), notices) << run.Transcript();
    EXPECT_NE(run.errors.find("temporary folder refused: "), std::string::npos) << run.Transcript();
    EXPECT_NE(run.errors.find(row.reason), std::string::npos) << run.Transcript();
    EXPECT_TRUE(Has(run.lines, "manager ToolShutDown")) << run.Transcript();
    // Recordings does not descend into subfolders, so both places are searched. In the symbolic
    // link row the second search follows the link into its target.
    EXPECT_TRUE(Recordings(runtime.Path()).empty());
    EXPECT_TRUE(Recordings(PrivateFolder()).empty());
}

// The names double as the keys that Break compares, so a renamed row needs the same change there.
INSTANTIATE_TEST_SUITE_P(
    Faults, TemporaryFolderRefused,
    ::testing::Values(RefusedFolder{"CannotBeCreated", "cannot create"},
                      RefusedFolder{"IsAPlainFile", "is not a directory"},
                      RefusedFolder{"IsOpenToOthers", "is open to other users (mode 755)"},
                      RefusedFolder{"IsASymbolicLink", "is a symbolic link"}),
    [](const ::testing::TestParamInfo<RefusedFolder>& info) { return info.param.name; });

TEST_F(Fault, APrivateFolderThatCannotBeWrittenLosesTheRecordingButNotTheSpokenAnswer) {
    // The folder is made before the host starts, so that it can be locked. It needs mode 0700,
    // since the host refuses one open to others and the test would then meet a different fault.
    fs::create_directory(PrivateFolder(), runtime.Path());
    ::chmod(PrivateFolder().c_str(), 0700);
    const Unwritable locked(PrivateFolder());
    if (!locked.Held())
        DRILLBOOK_SKIP_OUTSIDE_CI("this file system cannot make a folder unwritable");
    // The recording is reported finished before the result arrives, so the failure to save has
    // already happened when the answer is judged.
    const DriverRun run =
        Run(kStartAndSpeak +
            "sr speechstarted\nsr recordingfinished 2 0\nsr result 1 \"at the ticket office\"\n"
            "wait 1000\nexpect window.enabled true\npress nav \"Main Menu\"\nwait 800\n"
            "expect question.visible false\nshutdown\n");
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_TRUE(Has(run.lines, "play \"audio/s1q1a1.wav\"")) << run.Transcript();
    EXPECT_EQ(CountStarting(run.lines, "play \"audio/right"), 1) << run.Transcript();
    EXPECT_TRUE(Has(run.lines, "manager NavigateTo \"Main Menu\"")) << run.Transcript();
    // The folder is still locked but can be listed, so an empty list here does mean that no file
    // was made.
    EXPECT_TRUE(Recordings(PrivateFolder()).empty());
}

TEST_F(Fault, WithTheRealRecognizerAnUnwritableFolderIsReportedAndInputStaysEnabled) {
    fs::create_directory(PrivateFolder(), runtime.Path());
    ::chmod(PrivateFolder().c_str(), 0700);
    const Unwritable locked(PrivateFolder());
    if (!locked.Held())
        DRILLBOOK_SKIP_OUTSIDE_CI("this file system cannot make a folder unwritable");
    const DriverRun run = Run(kStartAndSpeak +
                                  "wait 500\nexpect window.enabled true\nexpect speech.status 1\n"
                                  "press background btnCheckBox1\nwait 1000\n"
                                  "expect window.enabled true\nshutdown\n",
                              {"--recognizer", "pocketsphinx"});
    // The real recogniser fails while opening its recording, yet the click after it must still be
    // judged and the host must still end normally.
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_NE(run.errors.find("cannot create the recording"), std::string::npos)
        << run.Transcript();
    EXPECT_EQ(CountStarting(run.lines, "play \"audio/"), 1) << run.Transcript();
}

TEST_F(Fault, ARecordingsFolderThatFillsUpIsSaidOnceAndTheSpokenAnswersStillCount) {
    fs::create_directory(PrivateFolder(), runtime.Path());
    // Mounted before the host starts, so the host finds an existing folder that already has the
    // mode it asks for.
    const SmallFileSystem small(PrivateFolder(), "16k");
    if (!small.Held()) GTEST_SKIP() << "mounting a small file system needs root";
    // Kept outside the small file system, so the spoken sample takes none of its space.
    const std::string said = (runtime.Path() / "said.wav").string();
    // The speech is converted to 16 kHz, 16-bit mono, the form PocketSphinx takes by default:
    // 16000 samples of 2 bytes are 32000 bytes a second, so 2.5 s come to 80000 bytes. Without
    // this file there is nothing to say, hence the assertion.
    ASSERT_EQ(std::system(("espeak-ng -v en-us -s 140 -w '" + said +
                           ".raw.wav' 'at the ticket office' && sox -q '" + said +
                           ".raw.wav' -r 16000 -b 16 -c 1 '" + said + "'")
                              .c_str()),
              0);
    // Each answer's recording (about 2.5 s, 80 KB) outgrows the 16 KB folder.
    const std::string answer = "say \"" + said + "\"\nwait 4000\n";
    // The answer is spoken twice so that the single log message below can be told from one message
    // for each recording.
    const DriverRun run = Run(
        "startup\nvideo end\npress background btnSet1\nmic on\n" + answer + answer + "shutdown\n",
        {"--recognizer", "pocketsphinx"});
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_EQ(CountStarting(run.lines, "play \"audio/right"), 2) << run.Transcript();
    EXPECT_EQ(Occurrences(run.errors, "cannot write the recording"), 1) << run.Transcript();
}

// The recording is private; one that cannot be deleted does not stop the take-down, and the
// next host to start deletes it.
TEST_F(Fault, ARecordingThatCannotBeDeletedLeavesTheTakeDownWholeAndGoesAtTheNextStart) {
    {
        DriverSession session(DRILLBOOK_COMPONENT, lesson.Path().string(), {}, Environment());
        session.Command("startup");
        session.Command("video end");
        session.Command("press background btnSet1");
        session.Command("mic on");
        session.Command("sr recordingfinished 2 0");
        // An assertion, because the first entry is used just below. The test has not made the
        // private folder, so the modes checked next are the host's own doing.
        const std::vector<fs::path> recordings = Recordings(PrivateFolder());
        ASSERT_EQ(recordings.size(), 1u) << session.Transcript();
        EXPECT_EQ(ModeOf(PrivateFolder()), 0700u);
        EXPECT_EQ(ModeOf(recordings[0]), 0600u);
        session.Command("sr result 1 \"at the ticket office\"");
        session.Command("wait 1000");

        // Locked once the recording exists, so the host could write it but cannot delete it. The
        // lock ends with this block, before the next host starts.
        const Unwritable locked(PrivateFolder());
        if (!locked.Held())
            DRILLBOOK_SKIP_OUTSIDE_CI("this file system cannot make a folder unwritable");
        session.Command("press nav \"Main Menu\"");
        // The navigation is reported during the wait and not in the reply to the press, so it is
        // looked for in the wait's own lines.
        EXPECT_TRUE(Has(session.Command("wait 800"), "manager NavigateTo \"Main Menu\""))
            << session.Transcript();
        const QJsonObject state =
            QJsonDocument::fromJson(QByteArray::fromStdString(session.Dump())).object();
        EXPECT_FALSE(state["question"].toObject()["visible"].toBool()) << session.Transcript();
        EXPECT_FALSE(state["speech"].toObject()["visible"].toBool());
        // Shows that the deletion really was prevented; otherwise the rest would test an ordinary
        // take-down.
        EXPECT_EQ(Recordings(PrivateFolder()).size(), 1u);
        // Shown again, the screen starts as before.
        session.Command("show");
        // Showing the screen again starts from the intro, so the video has to be ended a second
        // time before a set can be chosen.
        session.Command("video end");
        EXPECT_TRUE(Has(session.Command("press background btnSet1"), "ok"));
        session.Command("expect question.visible true");
        EXPECT_TRUE(Has(session.Command("shutdown"), "manager ToolShutDown"));
        EXPECT_EQ(session.Finish(), 0) << session.Transcript();
    }
    // The lock is off by now and the file is still there, so its disappearance after the next run
    // is that host's work.
    ASSERT_EQ(Recordings(PrivateFolder()).size(), 1u);
    const DriverRun next = Run("");
    EXPECT_EQ(next.exitCode, 0) << next.Transcript();
    EXPECT_TRUE(Recordings(PrivateFolder()).empty());
}

TEST_F(Fault, RecordingsLeftByAHostThatCrashedAreDeletedWhenTheHostStarts) {
    fs::create_directory(PrivateFolder(), runtime.Path());
    ::chmod(PrivateFolder().c_str(), 0700);
    // Both files are there before a host has run on this runtime folder, so no live host owns
    // them. They differ in extension, which is what the two checks at the end depend on.
    const fs::path left = runtime.Write("drillbook/0123456789abcdef.wav", "RIFF");
    const fs::path other = runtime.Write("drillbook/notes.txt", "not a recording");
    const DriverRun run = Run("");
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(other)) << "only recordings are deleted";
}

TEST_F(Fault, TheRecordingsOfAHostThatIsRunningAreLeftAlone) {
    // Stays alive through the whole run of the second host on the same runtime folder, so the
    // second finds a recording whose owner is still running, unlike one left by a crash.
    DriverSession running(DRILLBOOK_COMPONENT, lesson.Path().string(), {}, Environment());
    running.Command("startup");
    running.Command("video end");
    running.Command("press background btnSet1");
    running.Command("mic on");
    running.Command("sr recordingfinished 2 0");
    ASSERT_EQ(Recordings(PrivateFolder()).size(), 1u) << running.Transcript();
    const DriverRun second = Run("");
    EXPECT_EQ(second.exitCode, 0) << second.Transcript();
    EXPECT_EQ(Recordings(PrivateFolder()).size(), 1u);
    running.Command("shutdown");
    EXPECT_EQ(running.Finish(), 0) << running.Transcript();
    // The recording survived the other host but goes when its own host shuts down.
    EXPECT_TRUE(Recordings(PrivateFolder()).empty());
}

// A desktop logging out (SIGTERM) or Ctrl+C (SIGINT) while the learner speaks: the tool shuts
// down as Quit has it, and the recording goes with it.
struct EndingSignal {
    const char* name;
    int signal;
};

void PrintTo(const EndingSignal& row, std::ostream* out) { *out << row.name; }

class EndedBySignal : public Fault, public ::testing::WithParamInterface<EndingSignal> {};

// No shutdown command is sent, so the ToolShutDown line can come from nothing but the signal. A
// process killed by the signal's default action would neither print it nor exit with 0.
TEST_P(EndedBySignal, ShutsTheToolDownAndRemovesTheRecording) {
    DriverSession session(DRILLBOOK_COMPONENT, lesson.Path().string(), {}, Environment());
    // The script stops before a recognition result, so the signal arrives with the spoken answer
    // still unjudged.
    for (const char* command : {"startup", "video end", "press background btnSet1", "mic on",
                                "sr speechstarted", "sr recordingfinished 2 0"}) {
        session.Command(command);
    }
    // Makes sure there is a recording to remove; without it the last check would pass on an empty
    // folder.
    ASSERT_EQ(Recordings(PrivateFolder()).size(), 1u) << session.Transcript();
    EXPECT_EQ(session.Signal(GetParam().signal), 0) << session.Transcript();
    EXPECT_TRUE(Has(session.Lines(), "manager ToolShutDown")) << session.Transcript();
    EXPECT_TRUE(Recordings(PrivateFolder()).empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, EndedBySignal,
                         ::testing::Values(EndingSignal{"Terminate", SIGTERM},
                                           EndingSignal{"Interrupt", SIGINT}),
                         [](const ::testing::TestParamInfo<EndingSignal>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace drillbook::e2e
