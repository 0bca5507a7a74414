// The real component on the sample lesson and on small lessons made by the tests, driven
// through drillbook-host --driver offscreen with the scripted recogniser.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../DriverRun.h"
#include "../host/TestFolders.h"

namespace drillbook::e2e {
namespace {

using drillbook::host::testing_support::TempFolder;

// The tests run the sample in place and do not write to it; those that need a changed lesson copy
// it to a TempFolder first.
const std::string kSample = DRILLBOOK_SAMPLE_LESSON;

// Each call asks the host for a new dump, so a state is a snapshot and has to be taken again after
// further commands. Qt's JSON classes give false, 0 or an empty text for a key that is missing, so
// a misspelled key in a test does not raise an error.
QJsonObject State(DriverSession& session) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(session.Dump())).object();
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Keeps the order of the lines, so a comparison with an expected list also checks the order of
// events. rfind with position 0 tries the prefix only at the start of the line.
std::vector<std::string> Starting(const std::vector<std::string>& lines,
                                  const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

// The answer button (0 to 2) that shows `caption`; -1 when none does.
int ButtonShowing(const QJsonObject& state, const QString& caption) {
    const QJsonArray answers = state["answers"].toArray();
    for (int i = 0; i < answers.size(); ++i) {
        if (answers[i].toObject()["caption"].toString() == caption) return i;
    }
    return -1;
}

// Copies the sample lesson into `folder` without its intro video's setting.
void CopySampleWithoutIntro(const TempFolder& folder) {
    // The target folder already exists, as TempFolder makes it, so the sample's contents land
    // directly in it.
    std::filesystem::copy(kSample, folder.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::string settings;
    std::ifstream in(kSample + "/settings.ini");
    // getline drops the line end, so it is put back for each line kept. Only a line that begins
    // exactly with movIntro.file= is left out; the copied settings.ini is then overwritten with
    // the result.
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("movIntro.file=", 0) != 0) settings += line + "\n";
    }
    folder.Write("settings.ini", settings);
}

// GoogleTest makes a new fixture for each test, so each one has a host session and a runtime
// folder of its own, and nothing done in one test carries over to the next.
class SampleLesson : public testing::Test {
  protected:
    SampleLesson()
        : session(DRILLBOOK_COMPONENT, kSample, {},
                  {{"XDG_RUNTIME_DIR", runtime.Path().string()}}) {}

    // Starts the tool, ends the intro video and chooses set 1.
    void StartSetOne() {
        session.Command("startup");
        // The window takes no input while the intro plays, so the video has to end before the
        // button is pressed.
        session.Command("video end");
        session.Command("press background btnSet1");
    }

    // Must stay before the session: members are made in the order they are declared, and the
    // session's environment uses this folder's path. They are destroyed in reverse order, so the
    // folder is still there while the session ends.
    TempFolder runtime;
    DriverSession session;
};

TEST_F(SampleLesson, StartsWithoutANoticeAndReachesSetSelection) {
    const auto startup = session.Command("startup");
    EXPECT_TRUE(Starting(session.Lines(), "manager ReportError").empty()) << session.Transcript();
    EXPECT_TRUE(Has(startup, "sr Connect \"en-us\" 1")) << session.Transcript();
    // The trace gives the path relative to the lesson folder, so the expected text does not depend
    // on where the sample lies.
    EXPECT_TRUE(Has(startup, "sr LoadVocabulary \"speech/sample.dict\""));
    // The Rules script's own resource line comes first, then the three buttons of Show.
    const auto resources = Starting(startup, "manager ResourceCommand");
    const std::vector<std::string> expected = {
        "manager ResourceCommand \"Learning Strategies\" 1 \"pages/strategies.html\"",
        "manager ResourceCommand \"Help\" 1 \"pages/help.html\"",
        "manager ResourceCommand \"Culture Tips\" 1 \"pages/culture.html\"",
        "manager ResourceCommand \"Learning Strategies\" 1 \"pages/strategies.html\""};
    EXPECT_EQ(resources, expected) << session.Transcript();

    QJsonObject state = State(session);
    // While the intro is visible the window is switched off; the checks after "video end" expect
    // both to have changed over.
    EXPECT_TRUE(state["video"].toObject()["visible"].toBool()) << session.Transcript();
    EXPECT_FALSE(state["window"].toObject()["enabled"].toBool());

    session.Command("video end");
    state = State(session);
    EXPECT_FALSE(state["video"].toObject()["visible"].toBool());
    EXPECT_TRUE(state["window"].toObject()["enabled"].toBool());
    EXPECT_TRUE(state["prompt"].toObject()["visible"].toBool());
    EXPECT_EQ(state["prompt"].toObject()["caption"].toString(), "Choose a set\r\nto begin.");
    EXPECT_TRUE(state["photo"].toObject()["visible"].toBool());
    EXPECT_FALSE(state["covers"].toObject()["imgSet2Cover"].toBool());
    EXPECT_FALSE(state["covers"].toObject()["imgSet3Cover"].toBool());
    EXPECT_FALSE(state["question"].toObject()["visible"].toBool());
    EXPECT_TRUE(state["speech"].toObject()["visible"].toBool());
    const QJsonObject buttons = state["background"].toObject()["buttons"].toObject();
    EXPECT_EQ(buttons["btnSet1"].toInt(), 0);
    // State 3 is a button that is not shown. There is no question yet, so there is nothing for the
    // check box to judge.
    EXPECT_EQ(buttons["btnCheckBox1"].toInt(), 3);
    EXPECT_EQ(state["toolbar"].toObject()["buttons"].toObject()["Help"].toInt(), 0);
    EXPECT_EQ(state["window"].toObject()["width"].toDouble(), 640 * 15);
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

TEST_F(SampleLesson, AClickedAndACheckedAnswerPlayTheirSoundsAndShowTheVerdict) {
    StartSetOne();
    QJsonObject state = State(session);
    EXPECT_EQ(state["question"].toObject()["caption"].toString(),
              "Where do you buy a train ticket?");
    EXPECT_EQ(state["number"].toObject()["caption"].toString(), "1");
    // The order of the answers on the buttons depends on the run's seed, and this session is given
    // none. The buttons are therefore found by their captions and not by fixed numbers.
    const int right = ButtonShowing(state, "At the ticket office");
    const int wrong = ButtonShowing(state, "On the platform");
    ASSERT_GE(right, 0) << session.Transcript();
    ASSERT_GE(wrong, 0);

    // Sound names follow the answer's place in the lesson and not its button: "On the platform" is
    // a2 whichever button shows it.
    EXPECT_TRUE(Has(session.Command("click question"), "play \"audio/s1q1.wav\""));
    EXPECT_TRUE(
        Has(session.Command("click answer " + std::to_string(wrong)), "play \"audio/s1q1a2.wav\""));

    // "click answer" counts buttons from 0 while the check boxes are named from 1, so button 0
    // belongs to btnCheckBox1.
    const auto checked =
        session.Command("press background btnCheckBox" + std::to_string(wrong + 1));
    // Checking an answer plays the verdict alone, whereas a spoken answer plays the answer's own
    // sound first. Only the start of the file name is compared, which leaves open which of the
    // wrong sounds is played.
    const auto sounds = Starting(checked, "play ");
    ASSERT_EQ(sounds.size(), 1u) << session.Transcript();
    EXPECT_TRUE(sounds[0].rfind("play \"audio/wrong", 0) == 0) << sounds[0];
    state = State(session);
    // An answer judged wrong is out of play: it takes no more clicks and loses its picture. The
    // state was read again just before, as the older snapshot would still show it as it was.
    EXPECT_FALSE(state["answers"].toArray()[wrong].toObject()["clickable"].toBool());
    EXPECT_FALSE(state["answers"].toArray()[wrong].toObject()["picture"].toBool());

    session.Command("wait 900");
    const auto rightCheck =
        session.Command("press background btnCheckBox" + std::to_string(right + 1));
    const auto rightSounds = Starting(rightCheck, "play ");
    ASSERT_EQ(rightSounds.size(), 1u) << session.Transcript();
    EXPECT_TRUE(rightSounds[0].rfind("play \"audio/right", 0) == 0) << rightSounds[0];
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

TEST_F(SampleLesson, SpokenAnswersAreJudgedWithTheScriptedRecognizer) {
    StartSetOne();
    const auto mic = session.Command("mic on");
    EXPECT_TRUE(Has(mic, "sr Record 1")) << session.Transcript();

    // These commands play the part of the recogniser: speech begins, the recording is finished,
    // and then a result arrives. The recording has to be there before the result, as the check
    // between them shows.
    session.Command("sr speechstarted");
    session.Command("sr recordingfinished 2 0");
    // The learner's recording lies in the host's private folder until the screen goes.
    const auto recordings = [this] {
        std::vector<std::filesystem::path> found;
        // The runtime folder is the session's XDG_RUNTIME_DIR, and the host keeps its files in
        // drillbook below it. The iterator throws when that folder does not exist, so this may be
        // called only once the host has made it.
        for (const auto& entry :
             std::filesystem::directory_iterator(runtime.Path() / "drillbook")) {
            if (entry.path().extension() == ".wav") found.push_back(entry.path());
        }
        return found;
    };
    // One finished utterance leaves one sound file.
    EXPECT_EQ(recordings().size(), 1u);
    // A spoken answer plays the answer's own sound, then the verdict's.
    auto heard = session.Command("sr result 1 \"at the ticket office\"");
    auto sounds = Starting(heard, "play ");
    ASSERT_EQ(sounds.size(), 2u) << session.Transcript();
    EXPECT_EQ(sounds[0], "play \"audio/s1q1a1.wav\"");
    EXPECT_TRUE(sounds[1].rfind("play \"audio/right", 0) == 0) << sounds[1];

    session.Command("wait 900");
    session.Command("sr recordingfinished 2 0");
    heard = session.Command("sr result 1 \"in the waiting room\"");
    sounds = Starting(heard, "play ");
    ASSERT_EQ(sounds.size(), 2u) << session.Transcript();
    // The heard text selects the answer: "in the waiting room" is the third one in the lesson, so
    // a3 plays before the wrong verdict, just as a1 played before the right one.
    EXPECT_EQ(sounds[0], "play \"audio/s1q1a3.wav\"");
    EXPECT_TRUE(sounds[1].rfind("play \"audio/wrong", 0) == 0) << sounds[1];

    session.Command("wait 900");
    session.Command("sr recordingfinished 2 0");
    // A result of 0 with no text means that nothing was recognised. No answer is matched, so
    // neither an answer's sound nor a verdict follows, only the one sound for not being
    // understood.
    heard = session.Command("sr result 0 \"\"");
    EXPECT_EQ(Starting(heard, "play "),
              std::vector<std::string>{"play \"audio/notunderstood.wav\""});
    EXPECT_EQ(State(session)["speech"].toObject()["feedback"].toString(), "Not Understood");

    session.Command("press nav \"Main Menu\"");
    // The screen does not go down at the press itself but a little later, so the recordings can be
    // expected to be gone only after this wait.
    session.Command("wait 800");
    EXPECT_TRUE(recordings().empty()) << session.Transcript();
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

TEST_F(SampleLesson, NextWalksTheSetAndAnotherSetStartsAtItsFirstQuestion) {
    StartSetOne();
    session.Command("press background btnNext");
    QJsonObject state = State(session);
    EXPECT_EQ(state["question"].toObject()["caption"].toString(), "How do you ask for the way?");
    EXPECT_EQ(state["number"].toObject()["caption"].toString(), "2");
    session.Command("press background btnNext");
    state = State(session);
    EXPECT_EQ(state["number"].toObject()["caption"].toString(), "3");
    // The set has three questions. At the third, btnNext goes to state 3, hidden, so the walk
    // cannot run past the end, and the prompt sends the learner to another set.
    EXPECT_EQ(state["background"].toObject()["buttons"].toObject()["btnNext"].toInt(), 3);
    EXPECT_EQ(state["prompt"].toObject()["caption"].toString(),
              "That was the last question.\r\nChoose another set.");

    session.Command("press background btnSet2");
    state = State(session);
    EXPECT_EQ(state["question"].toObject()["caption"].toString(),
              "What do you say to order a coffee?");
    // The number went up to 3 in the first set and has to start again at 1 here, not carry on.
    EXPECT_EQ(state["number"].toObject()["caption"].toString(), "1");
    // The chosen set's button is in state 1, where btnSet1 was in state 0 before a set was chosen.
    EXPECT_EQ(state["background"].toObject()["buttons"].toObject()["btnSet2"].toInt(), 1);
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

TEST_F(SampleLesson, ToolbarAndNavigationReachTheHostAndShutdownEndsTheTool) {
    StartSetOne();
    // The same resource was announced with 1 at startup; a press of its button sends 2. Glossary
    // goes out as a ToolbarCommand instead, so not every toolbar button opens a page.
    EXPECT_TRUE(Has(session.Command("press toolbar Help"),
                    "manager ResourceCommand \"Help\" 2 \"pages/help.html\""));
    EXPECT_TRUE(
        Has(session.Command("press toolbar Glossary"), "manager ToolbarCommand \"Glossary\""));
    session.Command("press nav \"Main Menu\"");
    // NavigateTo is looked for in the answer to the wait and not to the press, because the screen
    // leaves with a delay.
    EXPECT_TRUE(Has(session.Command("wait 800"), "manager NavigateTo \"Main Menu\""))
        << session.Transcript();
    // The screen is taken down: its controls are hidden.
    const QJsonObject state = State(session);
    EXPECT_FALSE(state["question"].toObject()["visible"].toBool());
    EXPECT_FALSE(state["speech"].toObject()["visible"].toBool());
    EXPECT_TRUE(Has(session.Command("shutdown"), "manager ToolShutDown"));
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

// What the learner sees of the set selection: the dump without the captions that hidden
// controls keep from the last question.
QJsonObject SetSelectionView(const QJsonObject& state) {
    QJsonObject view;
    // These parts are taken whole, so a difference in any of their fields fails the comparison.
    for (const char* key : {"prompt", "photo", "covers", "background", "window"}) {
        view[key] = state[key];
    }
    // For the question, the number and the answers only the visibility counts, since their
    // captions may differ while they are hidden.
    view["question"] = state["question"].toObject()["visible"];
    view["number"] = state["number"].toObject()["visible"];
    QJsonArray answers;
    for (const QJsonValue& answer : state["answers"].toArray()) {
        answers.append(answer.toObject()["visible"]);
    }
    view["answers"] = answers;
    // The status is left out, so the recogniser's state does not count; the rest of the speech
    // panel, such as its recording mode, still has to match.
    QJsonObject speech = state["speech"].toObject();
    speech.remove("status");
    view["speech"] = speech;
    return view;
}

// Shown again during a set, after Hide or without one, or after Main Menu: the learner sees
// the same set selection as at the lesson's start, never the last question beside it.
TEST_F(SampleLesson, ShownAgainItShowsTheSetSelectionOfTheStart) {
    session.Command("startup");
    session.Command("video end");
    const QJsonObject start = SetSelectionView(State(session));
    // Makes sure that the recording mode can be switched at the start, or the "recmode on" in the
    // loop would prove little.
    ASSERT_TRUE(start["speech"].toObject()["recModeButEnabled"].toBool());
    struct Row {
        const char* name;
        std::vector<const char*> before;
    };
    const Row rows[] = {
        {"shown again during a set", {}},
        {"hidden and shown during a set", {"hide"}},
        {"after Main Menu", {"press nav \"Main Menu\"", "wait 800"}},
    };
    // All rows share one session, so each starts from the set selection the row before has
    // reached. Set 1, the recording mode, the microphone and the second question are all switched
    // on first, so that showing the screen again has something to undo.
    for (const Row& row : rows) {
        session.Command("press background btnSet1");
        session.Command("recmode on");
        session.Command("mic on");
        session.Command("press background btnNext");
        for (const char* command : row.before) session.Command(command);
        session.Command("show");
        // The reference state was taken after the end of the intro, so the video is ended here too
        // before the states are compared.
        session.Command("video end");
        EXPECT_EQ(SetSelectionView(State(session)), start) << row.name << "\n"
                                                           << session.Transcript();
    }
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

// A script that names a button the lesson does not have is refused, so that its author learns
// of it; a button that exists but is switched off or hidden takes the command, and the click
// lands on nothing.
TEST_F(SampleLesson, RefusesCommandsThatNameButtonsTheLessonDoesNotHave) {
    session.Command("startup");
    session.Command("video end");
    // The answer buttons are numbered from 0 to 2, so 7 does not exist while 2 does.
    const struct {
        const char* command;
        const char* answer;
    } rows[] = {
        {"press background btnNope", "error the background panel has no button \"btnNope\""},
        {"press background btnSet5", "error the background panel has no button \"btnSet5\""},
        {"press nav Nope", "error the nav panel has no button \"Nope\""},
        {"press toolbar Nope", "error the toolbar panel has no button \"Nope\""},
        {"focus background btnNope", "error the background panel has no button \"btnNope\""},
        {"blur nav Nope", "error the nav panel has no button \"Nope\""},
        {"click answer 7", "error there is no answer button 7"},
        {"press background btnNext", "ok"},  // switched off until a set is chosen
        {"click answer 2", "ok"},            // hidden until a set is chosen
        {"focus nav \"Main Menu\"", "ok"},
        {"blur nav \"Main Menu\"", "ok"},
    };
    for (const auto& row : rows) {
        const std::vector<std::string> lines = session.Command(row.command);
        ASSERT_FALSE(lines.empty()) << row.command;
        // The last line of a command's answer is its outcome, "ok" or the error; trace lines may
        // come before it.
        EXPECT_EQ(lines.back(), row.answer) << row.command;
    }
    // The refused commands show in the exit code as well: it is 1 here, where sessions without a
    // refusal finish with 0.
    EXPECT_EQ(session.Finish(), 1) << session.Transcript();
}

// Read in binary, so the bytes come through unchanged. A file that cannot be opened gives an empty
// text and no error.
std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A line end at the close of the text adds no empty line, so the list can be compared directly
// with a run's lines.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The same lesson, seed and commands give the same run, the seed given to the host or to the
// component directly; the stored transcript was checked by hand against the lesson (each
// clicked answer's sound is the one of the phrase given for its button, each verdict fits).
TEST(SeededRun, RepeatsTheStoredTranscript) {
    const std::string data = std::string(DRILLBOOK_TEST_DATA) + "/seeded-run/";
    const std::string commands = ReadText(data + "commands.txt");
    const std::vector<std::string> stored = TextLines(ReadText(data + "transcript.txt"));
    // A missing transcript reads as an empty list; this stops the test there with a plain cause
    // instead of a long mismatch.
    ASSERT_FALSE(stored.empty());
    TempFolder runtime;
    const std::string folder = runtime.Path().string();
    // The whole output is compared line by line, so a change to the sample lesson, the commands or
    // the format of the trace calls for a new transcript, checked against the lesson again.
    const DriverRun byOption = RunDriver(DRILLBOOK_COMPONENT, kSample, commands,
                                         {"--seed", "20261223"}, {{"XDG_RUNTIME_DIR", folder}});
    EXPECT_EQ(byOption.exitCode, 0) << byOption.Transcript();
    EXPECT_EQ(byOption.lines, stored) << byOption.Transcript();
    // The same seed, this time through the component's environment variable and without the host's
    // option, has to give exactly the same lines.
    const DriverRun byEnvironment =
        RunDriver(DRILLBOOK_COMPONENT, kSample, commands, {},
                  {{"XDG_RUNTIME_DIR", folder}, {"DRILLBOOK_SEED", "20261223"}});
    EXPECT_EQ(byEnvironment.lines, stored) << byEnvironment.Transcript();
    // Another seed, other orders.
    const DriverRun other = RunDriver(DRILLBOOK_COMPONENT, kSample, commands, {"--seed", "1"},
                                      {{"XDG_RUNTIME_DIR", folder}});
    EXPECT_EQ(other.exitCode, 0) << other.Transcript();
    // Shows that the seed has an effect; without this, a component that never varied its order
    // would pass the comparisons above.
    EXPECT_NE(other.lines, stored);
}

// The component is more lenient than the host: the same 12x after --seed is refused by the host
// with exit code 2, while in the environment variable it costs a warning and the run goes on to
// exit code 0.
TEST(SeededRun, AComponentSeedThatIsNoWholeNumberIsIgnoredWithAWarning) {
    TempFolder runtime;
    const DriverRun run =
        RunDriver(DRILLBOOK_COMPONENT, kSample, "startup\nshutdown\n", {},
                  {{"XDG_RUNTIME_DIR", runtime.Path().string()}, {"DRILLBOOK_SEED", "12x"}});
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_NE(run.errors.find("DRILLBOOK_SEED is not a whole number: 12x"), std::string::npos)
        << run.errors;
}

// A small lesson made by the test from the sample's files, with one piece changed.
class BrokenLesson : public testing::Test {
  protected:
    BrokenLesson() {
        // Each test gets its own copy, so a test may overwrite or remove files without touching
        // the sample or the other tests.
        std::filesystem::copy(kSample, lesson.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    // Runs the host once from start to end with all commands given up front. An empty input still
    // loads the component, so a test that passes "" sees the reports made before any startup
    // command.
    DriverRun Run(const std::string& input) {
        return RunDriver(DRILLBOOK_COMPONENT, lesson.Path().string(), input, {},
                         {{"XDG_RUNTIME_DIR", runtime.Path().string()}});
    }
    TempFolder lesson;
    TempFolder runtime;
};

TEST_F(BrokenLesson, WithoutAToolbarScriptSettingFailsItsInitialisation) {
    // Replaces the whole settings file. It still names the nav script but has no toolbar entry, so
    // the toolbar is the part that fails.
    lesson.Write("settings.ini", "WIDTH=640\nHEIGHT=480\nnav=nav.txt\n");
    const DriverRun run = Run("");
    // The failure is reported from the inside out: first the setting that is missing, then the
    // toolbar that needs it, then the end of the initialisation. The list is compared in this
    // order.
    const std::vector<std::string> expected = {"manager ReportError 5 \"Toolbar script file\"",
                                               "manager ReportError 0 \"Toolbar\"",
                                               "manager ReportError 11 \"\""};
    EXPECT_EQ(run.Starting("manager ReportError"), expected) << run.Transcript();
}

TEST_F(BrokenLesson, WithABadRulesLineShowsNothing) {
    // An answer has to follow a question, so the first line is already invalid. It comes back word
    // for word in the first report, which lets a lesson's author find it.
    lesson.Write("rules.txt", "answer before any question\nset 1\n");
    const DriverRun run = Run("startup\ndump\n");
    const std::vector<std::string> expected = {
        "manager ReportError 3 \"answer before any question\"",
        "manager ReportError 11 \"Invalid Rules\""};
    EXPECT_EQ(run.Starting("manager ReportError"), expected) << run.Transcript();
    // The engine is not connected at all when the rules are refused, so a bad script leaves no
    // half-started recogniser behind.
    EXPECT_TRUE(run.Starting("sr Connect").empty());
}

// The window is made at Init and shown only when the screen starts; a Rules script that is
// missing or invalid never starts it.
TEST(HiddenWindow, StaysHiddenAndOffUntilTheScreenStarts) {
    struct Row {
        const char* what;
        const char* rules;  // nullptr: no rules.txt
        const char* commands;
    };
    const Row rows[] = {
        {"after Init", "", ""},
        {"with a missing Rules script", nullptr, "startup\n"},
        {"with an invalid Rules script", "answer before any question\nset 1\n", "startup\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder lesson;
        TempFolder runtime;
        std::filesystem::copy(kSample, lesson.Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // There are three cases: nullptr removes the script, an empty text leaves the sample's own
        // in place, and any other text replaces it.
        if (row.rules == nullptr) {
            std::filesystem::remove(lesson.Path() / "rules.txt");
        } else if (*row.rules != '\0') {
            lesson.Write("rules.txt", row.rules);
        }
        // The press on btnSet1 checks that a click cannot open a question either while the screen
        // has not started. The row's own commands come first, so the checks see the state they
        // lead to.
        const DriverRun run = RunDriver(DRILLBOOK_COMPONENT, lesson.Path().string(),
                                        std::string(row.commands) +
                                            "expect window.visible false\n"
                                            "press background btnSet1\n"
                                            "expect question.visible false\n",
                                        {}, {{"XDG_RUNTIME_DIR", runtime.Path().string()}});
        // The expect commands are judged inside the host, and one that does not hold answers with
        // a line that starts with error, so this check is the one that gives them force.
        EXPECT_TRUE(run.Starting("error").empty()) << run.Transcript();
        EXPECT_TRUE(run.Starting("messagebox").empty()) << run.Transcript();
    }
}

TEST_F(BrokenLesson, WithAQuestionOfTwoAnswersShowsTheSubscriptMessageBox) {
    // The screen has three answer buttons and this question has two answers, so one button is left
    // without an answer.
    lesson.Write("rules.txt",
                 "totalset 1\nset 1\nquestion Two only?\nanswer Yes\nsrstring yes\n"
                 "answer No\nsrstring no\n");
    const DriverRun run = Run("startup\nvideo end\npress background btnSet1\n");
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    // Find gives the position of the line, or a negative number when it is not there. The exit
    // code above shows that the message box does not end the run.
    EXPECT_GE(run.Find("messagebox \"Invalid subscript.\""), 0) << run.Transcript();
}

// Twelve questions of five answers each on three answer buttons: every question shows its
// right answer.
TEST_F(BrokenLesson, WithMoreAnswersThanButtonsEveryQuestionShowsItsRightAnswer) {
    // A single question could pass by luck: three of five answers picked evenly at random hold the
    // right one with a chance of 0.6. Twelve times in a row that is about 0.002, so a choice that
    // does not make sure of the right answer would hardly get through.
    constexpr int kQuestions = 12;
    std::string rules = "totalset 1\nset 1\n";
    std::string commands = "startup\nvideo end\npress background btnSet1\ndump\n";
    for (int q = 1; q <= kQuestions; ++q) {
        // The captions carry the question's number, so an answer shown with the wrong question is
        // noticed: question 3 has "Right 3.1" and "Wrong 3.2" to "Wrong 3.5".
        rules += "question Question " + std::to_string(q) + "\n";
        for (int a = 1; a <= 5; ++a) {
            rules += "answer " + std::string(a == 1 ? "Right " : "Wrong ") + std::to_string(q) +
                     "." + std::to_string(a) + "\n";
        }
        // Question 1 is already on the screen and dumped after btnSet1, so Next is pressed 11
        // times for 12 dumps.
        if (q > 1) commands += "press background btnNext\ndump\n";
    }
    lesson.Write("rules.txt", rules);
    const DriverRun run = Run(commands);
    ASSERT_EQ(run.exitCode, 0) << run.Transcript();
    const std::vector<std::string> states = run.Starting("state ");
    // The loop below indexes the dumps by question, so their number has to be right first.
    ASSERT_EQ(states.size(), static_cast<std::size_t>(kQuestions)) << run.Transcript();
    for (int q = 1; q <= kQuestions; ++q) {
        // The 6 characters cut off are the prefix "state "; the JSON object starts right after it.
        const QJsonObject state =
            QJsonDocument::fromJson(QByteArray::fromStdString(states[q - 1].substr(6))).object();
        // Shows that the dump belongs to question q, and with it that the questions come in the
        // order of the script while their answers are mixed.
        ASSERT_EQ(state["question"].toObject()["caption"].toString(),
                  QString("Question %1").arg(q));
        EXPECT_GE(ButtonShowing(state, QString("Right %1.1").arg(q)), 0) << states[q - 1].substr(6);
    }
}

TEST_F(BrokenLesson, WithAMissingPictureReportsTheFileAsWritten) {
    // The report gives "photo.png" without the pictures folder. It comes before any command is
    // sent, since the input is empty.
    std::filesystem::remove(lesson.Path() / "pictures" / "photo.png");
    const DriverRun run = Run("");
    EXPECT_EQ(run.Starting("manager ReportError"),
              std::vector<std::string>{"manager ReportError 5 \"photo.png\""})
        << run.Transcript();
}

// The right answer to the sample's first question, synthesised into `folder`; empty when
// espeak-ng or sox is missing.
std::string SpokenAnswer(const TempFolder& folder) {
    const std::string phrase = (folder.Path() / "phrase.wav").string();
    // espeak-ng writes a raw file first and sox converts it to 16000 Hz, 16 bits and one channel.
    // The && makes the command succeed only when both programs did, so a missing one leads to the
    // empty result.
    const std::string synthesise = "espeak-ng -v en-us -s 140 -w '" + phrase +
                                   ".raw.wav' 'at the ticket office' && sox -q '" + phrase +
                                   ".raw.wav' -r 16000 -b 16 -c 1 '" + phrase + "'";
    return std::system(synthesise.c_str()) == 0 ? phrase : std::string();
}

// The first sounds played within 10 s: those of the verdict on an answer.
std::vector<std::string> SoundsOfTheVerdict(DriverSession& session) {
    std::vector<std::string> sounds;
    // 20 waits of 500 ms make up the 10 s. The loop ends with the first wait that played something
    // and returns the sounds of that wait alone, so the answer's sound and the verdict are
    // expected together in it.
    for (int i = 0; i < 20 && sounds.empty(); ++i) {
        sounds = Starting(session.Command("wait 500"), "play ");
    }
    return sounds;
}

// The real recogniser, hearing a synthesised phrase instead of the microphone.
TEST(SampleLessonSpoken, TheRealRecognizerJudgesASynthesisedAnswer) {
    TempFolder scratch;
    const std::string phrase = SpokenAnswer(scratch);
    if (phrase.empty()) GTEST_SKIP() << "espeak-ng or sox is missing";

    DriverSession session(DRILLBOOK_COMPONENT, kSample, {"--recognizer", "pocketsphinx"},
                          {{"XDG_RUNTIME_DIR", scratch.Path().string()}});
    // The phrase is handed over before the screen starts, so it is ready when the microphone goes
    // on.
    session.Command("say \"" + phrase + "\"");
    session.Command("startup");
    session.Command("video end");
    session.Command("press background btnSet1");
    session.Command("mic on");
    const std::vector<std::string> sounds = SoundsOfTheVerdict(session);
    // Two sounds mean that the phrase was matched to an answer; a phrase that is not understood
    // plays one.
    ASSERT_EQ(sounds.size(), 2u) << session.Transcript();
    EXPECT_EQ(sounds[0], "play \"audio/s1q1a1.wav\"");
    EXPECT_TRUE(sounds[1].rfind("play \"audio/right", 0) == 0) << sounds[1];
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

// The dynamic loader's record of a run under LD_DEBUG=files names `library` as loaded.
bool Loaded(const DriverRun& run, const std::string& library) {
    // The name may stand directly after "file=" or at the end of a path. It is searched without a
    // closing mark, so libQt6Multimedia.so also finds a name with a version number behind it.
    return run.errors.find("file=" + library) != std::string::npos ||
           run.errors.find("/" + library) != std::string::npos;
}

// Qt Multimedia and its media backend are loaded (with the component's video module) only for
// a lesson that opens an intro video; the dynamic loader's record (LD_DEBUG=files) tells.
TEST(SampleLessonLibraries, TheMediaLibrariesLoadOnlyForALessonWithAnIntro) {
    TempFolder runtime;
    TempFolder withoutIntro;
    CopySampleWithoutIntro(withoutIntro);
    // The two rows differ only in the intro, so any difference in the loaded libraries comes from
    // it.
    const struct {
        const char* name;
        std::string lesson;
        std::string input;
        bool media;
    } rows[] = {{"with the intro", kSample, "startup\nvideo end\nwait 0\n", true},
                {"without an intro", withoutIntro.Path().string(), "startup\nwait 0\n", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DriverRun run =
            RunDriver(DRILLBOOK_COMPONENT, row.lesson, row.input, {},
                      {{"XDG_RUNTIME_DIR", runtime.Path().string()}, {"LD_DEBUG", "files"}});
        ASSERT_EQ(run.exitCode, 0) << run.Transcript();
        // Checks that the record exists at all. Without it, the row that expects the media
        // libraries to be absent would pass on an empty error output.
        ASSERT_NE(run.errors.find("libdrillbook.so"), std::string::npos)
            << "no record of the loaded objects";
        for (const char* library : {"libdrillbook-video.so", "libQt6Multimedia.so"}) {
            EXPECT_EQ(Loaded(run, library), row.media) << library;
        }
    }
}

// The screen's state in the one dump of `run`, without its video control (whose switch
// differs between a lesson with an intro and one without).
QJsonObject DumpedScreenWithoutVideo(const DriverRun& run) {
    const std::vector<std::string> dumps = run.Starting("state ");
    // Anything other than exactly one dump gives an empty object. Two empty objects compare as
    // equal, so a caller has to make sure that at least one side is not empty.
    if (dumps.size() != 1) return {};
    QJsonObject state =
        QJsonDocument::fromJson(QByteArray::fromStdString(dumps[0].substr(6))).object();
    state.remove("video");
    return state;
}

// A system whose GStreamer lacks the elements Qt's media player links (a package's Depends
// installed, not its Recommends): the intro is skipped, with a log line naming what is
// missing, and the learner is at the set selection as in a lesson without an intro. Qt links
// a missing element as a null pointer, which crashed the host inside the player's constructor.
TEST(SampleLessonLibraries, WithoutGStreamersBasePluginsTheIntroIsSkippedAndNamedInTheLog) {
    TempFolder runtime;
    TempFolder withoutIntro;
    CopySampleWithoutIntro(withoutIntro);
    // The reference is a lesson without an intro, run with the system's own plugins: the state the
    // learner should reach when the intro is skipped.
    const DriverRun expected =
        RunDriver(DRILLBOOK_COMPONENT, withoutIntro.Path().string(), "startup\ndump\n", {},
                  {{"XDG_RUNTIME_DIR", runtime.Path().string()}});
    ASSERT_EQ(expected.exitCode, 0) << expected.Transcript();
    // Stops here if there is no dump to compare with, since the comparison in the loop would
    // otherwise hold for two empty states.
    ASSERT_FALSE(DumpedScreenWithoutVideo(expected).isEmpty()) << expected.Transcript();
    // The rows show which plugin brings which element: videoconvertscale supplies videoconvert,
    // and playback supplies decodebin and uridecodebin. With neither, all three are missing.
    const struct {
        std::vector<std::string> plugins;  // beside GStreamer's core elements
        std::string missing;
    } rows[] = {{{}, "videoconvert decodebin uridecodebin"},
                {{"videoconvertscale"}, "decodebin uridecodebin"},
                {{"playback"}, "videoconvert"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.missing);
        TempFolder gstreamer;
        // The folder holds links to the chosen plugins and nothing else, which imitates a system
        // with few packages without changing the real one.
        std::filesystem::create_directory(gstreamer.Path() / "plugins");
        std::vector<std::string> plugins = row.plugins;
        plugins.push_back("coreelements");
        for (const std::string& plugin : plugins) {
            const std::string file = "libgst" + plugin + ".so";
            std::filesystem::create_symlink(
                std::filesystem::path(DRILLBOOK_GSTREAMER_PLUGINS) / file,
                gstreamer.Path() / "plugins" / file);
        }
        const std::string folder = (gstreamer.Path() / "plugins").string();
        // Both path variables point to the small folder, so that the system's plugins are not
        // found by another way. GStreamer remembers plugins in a registry file; a private one for
        // each row keeps an earlier list out and leaves the user's own untouched.
        const DriverRun run =
            RunDriver(DRILLBOOK_COMPONENT, kSample, "startup\ndump\n", {},
                      {{"XDG_RUNTIME_DIR", runtime.Path().string()},
                       {"GST_PLUGIN_SYSTEM_PATH", folder},
                       {"GST_PLUGIN_PATH", folder},
                       {"GST_REGISTRY", (gstreamer.Path() / "registry.bin").string()}});
        ASSERT_EQ(run.exitCode, 0) << run.Transcript() << run.errors;
        // The text before the list fixes where it starts, so in the second row a log that also
        // named videoconvert would not match.
        EXPECT_NE(run.errors.find("drillbook: no video is played: GStreamer lacks the elements " +
                                  row.missing + " "),
                  std::string::npos)
            << run.errors;
        // GLib marks its critical messages with this word; one would mean that the player was
        // still set up with an element missing.
        EXPECT_EQ(run.errors.find("CRITICAL"), std::string::npos) << run.errors;
        EXPECT_TRUE(run.Starting("manager ReportError").empty()) << run.Transcript();
        // Apart from the video control, the screen has to be the same in every field as in the
        // lesson without an intro.
        EXPECT_EQ(DumpedScreenWithoutVideo(run), DumpedScreenWithoutVideo(expected))
            << run.Transcript();
    }
}

// The recogniser's engine (the speech module with PocketSphinx and its BLAS and LAPACK) loads
// only with the real recogniser, on its loading thread; sound files and the sound server (the
// sound module with libsndfile and PulseAudio) only when a first sound plays.
TEST(SampleLessonLibraries, TheSpeechAndSoundLibrariesLoadAtTheirFirstUse) {
    TempFolder runtime;
    TempFolder lesson;
    CopySampleWithoutIntro(lesson);
    const std::vector<std::string> speech = {"libdrillbook-speech.so", "libpocketsphinx.so",
                                             "libsphinxbase.so", "libblas.so", "liblapack.so"};
    const std::vector<std::string> sound = {"libdrillbook-sound.so", "libsndfile.so",
                                            "libpulse-simple.so", "libpulse.so"};
    // The first row is the base, with neither group loaded. Each of the others adds one first use,
    // the real recogniser or a played sound, and must bring in its own group and not the other.
    const struct {
        const char* name;
        std::string recognizer;
        std::string input;
        bool speech;
        bool sound;
    } rows[] = {
        {"the set selection, scripted recogniser", "scripted", "startup\nwait 0\n", false, false},
        {"the set selection, real recogniser", "pocketsphinx", "startup\nwait 0\n", true, false},
        {"a question's sound, scripted recogniser", "scripted",
         "startup\npress background btnSet1\nclick question\nwait 0\n", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DriverRun run =
            RunDriver(DRILLBOOK_COMPONENT, lesson.Path().string(), row.input,
                      {"--recognizer", row.recognizer},
                      {{"XDG_RUNTIME_DIR", runtime.Path().string()}, {"LD_DEBUG", "files"}});
        ASSERT_EQ(run.exitCode, 0) << run.Transcript();
        // Two of the three rows expect no speech libraries and two expect no sound libraries, and
        // these would pass without any record, so the record is checked first.
        ASSERT_TRUE(Loaded(run, "libdrillbook.so")) << "no record of the loaded objects";
        for (const std::string& library : speech) {
            EXPECT_EQ(Loaded(run, library), row.speech) << library;
        }
        for (const std::string& library : sound) {
            EXPECT_EQ(Loaded(run, library), row.sound) << library;
        }
    }
}

// A component whose speech or sound module is missing, or does not load, names it in the log
// and goes on as without a recogniser's model or a sound server: a missing engine fails Connect
// (the screen's notice), a broken one fails the capture, and nothing plays.
TEST(SampleLessonLibraries, AMissingOrBrokenModuleIsNamedAndItsPartFailsAsWithoutItsDevice) {
    TempFolder runtime;
    TempFolder lesson;
    CopySampleWithoutIntro(lesson);
    const std::string connectFailed = "manager ReportError 12 \"Could not connect to SR engine.\"";
    // The rows fail at different points. With no module file, the connection itself is refused and
    // the screen shows its notice. With a file that is no library, the connection goes through and
    // the failure comes later, at the capture.
    const struct {
        const char* name;
        bool present;  // the modules' files are there, but are no shared objects
        std::vector<std::string> logged;
        bool connectFails;
    } rows[] = {
        {"without its modules",
         false,
         {"the speech engine's module is not installed", "cannot load the sound module: ",
          "libdrillbook-sound.so: cannot open shared object file"},
         true},
        {"with modules that do not load",
         true,
         {"cannot load the speech module: ", "libdrillbook-speech.so: file too short",
          "cannot load the sound module: ", "libdrillbook-sound.so: file too short"},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder installed;
        const std::filesystem::path component =
            installed.Path() / std::filesystem::path(DRILLBOOK_COMPONENT).filename();
        // The component is copied to a folder of its own because it looks for its modules in the
        // drillbook folder beside it. Here that folder holds only what the row puts there, not the
        // modules that were built.
        std::filesystem::copy_file(DRILLBOOK_COMPONENT, component);
        std::filesystem::create_directory(installed.Path() / "drillbook");
        // The text is 14 bytes, less than the header of a shared object, which is why the dynamic
        // loader says "file too short". Otherwise the folder stays empty.
        if (row.present) {
            installed.Write("drillbook/libdrillbook-speech.so", "not an object\n");
            installed.Write("drillbook/libdrillbook-sound.so", "not an object\n");
        }
        const DriverRun run = RunDriver(
            component.string(), lesson.Path().string(),
            "startup\npress background btnSet1\nclick question\nmic on\nwait 300\ndump\n",
            {"--recognizer", "pocketsphinx"}, {{"XDG_RUNTIME_DIR", runtime.Path().string()}});
        ASSERT_EQ(run.exitCode, 0) << run.Transcript() << run.errors;
        // The play line records the request, so it appears even though no sound module could be
        // loaded to carry it out.
        EXPECT_GE(run.Find("play \"audio/s1q1.wav\""), 0) << run.Transcript();
        // Both sides are truth values, so the row without a failed connection also checks that the
        // notice does not appear.
        EXPECT_EQ(run.Find(connectFailed) >= 0, row.connectFails) << run.Transcript();
        const std::vector<std::string> dumps = run.Starting("state ");
        ASSERT_EQ(dumps.size(), 1u) << run.Transcript();
        const QJsonObject state =
            QJsonDocument::fromJson(QByteArray::fromStdString(dumps[0].substr(6))).object();
        // The microphone's switch stays on although nothing is captured; what tells the difference
        // is the status, which is 3 only when listening has begun.
        EXPECT_TRUE(state["speech"].toObject()["micOn"].toBool()) << dumps[0];
        EXPECT_NE(state["speech"].toObject()["status"].toInt(), 3) << "the capture started";
        for (const std::string& line : row.logged) {
            EXPECT_NE(run.errors.find(line), std::string::npos) << line << "\n" << run.errors;
        }
    }
}

// The recogniser loads on a thread of its own after Connect; the learner who switches the
// microphone on as soon as the screen takes input is heard, without a refusal or a notice.
TEST(SampleLessonSpoken, TheMicrophoneSwitchedOnAtOnceListensAndJudgesTheAnswer) {
    TempFolder scratch;
    const std::string phrase = SpokenAnswer(scratch);
    if (phrase.empty()) GTEST_SKIP() << "espeak-ng or sox is missing";
    TempFolder withoutIntro;
    CopySampleWithoutIntro(withoutIntro);

    // The two ways differ in how soon the set selection is reached: with an intro there is one
    // more command in between, without one the screen is there right after startup.
    const struct {
        const char* name;
        std::string lesson;
        std::vector<std::string> toSetSelection;
    } rows[] = {{"with the intro ended at once", kSample, {"startup", "video end"}},
                {"without an intro", withoutIntro.Path().string(), {"startup"}}};
    for (const auto& row : rows) {
        DriverSession session(DRILLBOOK_COMPONENT, row.lesson, {"--recognizer", "pocketsphinx"},
                              {{"XDG_RUNTIME_DIR", scratch.Path().string()}});
        session.Command("say \"" + phrase + "\"");
        for (const std::string& command : row.toSetSelection) session.Command(command);
        session.Command("press background btnSet1");
        session.Command("mic on");
        // No wait comes between "mic on" and this check, so a recogniser that is still loading
        // must not make the microphone refuse. The last line of the answer is the outcome, and
        // "ok" means that the status was 3.
        EXPECT_EQ(session.Command("expect speech.status 3").back(), "ok") << row.name << "\n"
                                                                          << session.Transcript();
        const std::vector<std::string> sounds = SoundsOfTheVerdict(session);
        ASSERT_EQ(sounds.size(), 2u) << row.name << "\n" << session.Transcript();
        EXPECT_EQ(sounds[0], "play \"audio/s1q1a1.wav\"") << row.name;
        // Loading late has to stay unseen: the answer is judged and no report is made on the way.
        EXPECT_TRUE(Starting(session.Lines(), "manager ReportError").empty())
            << row.name << "\n"
            << session.Transcript();
        EXPECT_EQ(session.Finish(), 0) << row.name << "\n" << session.Transcript();
    }
}

}  // namespace
}  // namespace drillbook::e2e
