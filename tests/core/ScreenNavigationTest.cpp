// Navigation with the take-down of the screen ("Main Menu" deferred by the exit timer),
// toolbar presses and the hot cursor over panel buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenHarness.h"

namespace drillbook::testing {
namespace {

using fakes::FailKind;

// Each test builds a fresh screen on test doubles, drives it through a panel, the exit timer or a
// second Start, and then reads the shared call log and the state left in the fakes. StartOnSet
// clears the log last, so a test that compares all entries sees only what its own action caused.
// Tests that start the screen twice or act in two steps take a mark, or count within what was
// logged since that clearing. Values that Start reads, such as the connect result, are set before
// StartOnSet.
class ScreenNavigationTest : public ::testing::Test, protected ScreenHarness {
  protected:
    // Three sets of two questions make btnSet1 to btnSet3 available and leave btnSet4 without a
    // set, which the test that shows the tool again relies on.
    ScreenNavigationTest() {
        AddSet(2);
        AddSet(2);
        AddSet(2);
    }
};

// Input goes off before any other step, both when the take-down follows at once and when it waits
// for the exit timer, so no further press can arrive in between. The three answer buttons match
// the three answers that MakeQuestion gives by default.
const std::vector<std::string> kInputOff = {
    "System.SetCursor(cursor:32514)", "Form.Enabled=false",
    "btnQues.Clickable=false",        "btnAnswer(0).Clickable=false",
    "btnAnswer(1).Clickable=false",   "btnAnswer(2).Clickable=false"};

// The take-down after its speech steps, with the recording deleted.
const std::vector<std::string> kScreenDown = {
    "System.DeleteFile(/tmp/drill/rec.wav)",
    "btnAnswer(0).Visible=false",
    "btnAnswer(1).Visible=false",
    "btnAnswer(2).Visible=false",
    "imgPhoto.Visible=false",
    "lblQuesNum.Visible=false",
    "btnQues.Visible=false",
    "lblPrompt.Visible=false",
    "rosBackground.SetButtonState(btnNext,3)",
    "rosBackground.SetButtonState(btnSet1,3)",
    "rosBackground.SetButtonState(btnSet2,3)",
    "rosBackground.SetButtonState(btnSet3,3)",
    "rosBackground.SetButtonState(btnSet4,3)",
    "rosBackground.SetButtonState(btnSet5,3)",
    "rosBackground.SetButtonState(btnCheckBox1,3)",
    "rosBackground.SetButtonState(btnCheckBox2,3)",
    "rosBackground.SetButtonState(btnCheckBox3,3)",
    "rosBackground.SetButtonState(btnCheckBox4,3)",
    "rosBackground.SetButtonState(btnCheckBox5,3)",
    "rosBackground.PictureFile=/lesson/pictures/init.bmp"};

// One state of the speech side at the moment of leaving, with the calls it must cause. Those calls
// stand between kInputOff and kScreenDown, which are the same for all rows.
struct TakeDownRow {
    const char* name;
    // Goes into the fake's connect result before the screen starts. When false, no speech call is
    // expected at all, even with mode 1, but the rest of the take-down and the event still are.
    bool connected;
    std::int32_t mode;
    bool srMode;
    bool srModeEnabled;
    // Exact and in order; an empty list means that the take-down must leave the recogniser and the
    // speech panel alone.
    std::vector<std::string> speech;
};

class TakeDownTest : public ScreenNavigationTest,
                     public ::testing::WithParamInterface<TakeDownRow> {};

TEST_P(TakeDownTest, ANavigationPressTakesTheScreenDownInOrderAndReportsTheButton) {
    const TakeDownRow& row = GetParam();
    // Has to precede StartOnSet, because starting the screen is what connects the recogniser.
    fakes.SR->connectResult = row.connected;
    StartOnSet(1, false);
    // Mode and panel flags are overwritten after the start, which would otherwise settle them
    // itself. Setting the fields directly adds nothing to the log, so its first entry is still the
    // press.
    form.mSpeechMode = row.mode;
    fakes.SpeechPanel->srMode = row.srMode;
    fakes.SpeechPanel->srModeEnabled = row.srModeEnabled;

    fakes.rosNav->Press("Glossary");

    // The whole log is compared, so an extra, missing or moved call fails. NavigationClicked must
    // come last: the host hears of the press only when the screen is already down.
    EXPECT_EQ(log.Entries(), Join({{"rosNav>ButtonPress(Glossary)"},
                                   kInputOff,
                                   row.speech,
                                   kScreenDown,
                                   {"frmDrillbook>NavigationClicked(Glossary)"}}))
        << Dump();
    // The screen stays as the take-down left it; the fields are not reset.
    EXPECT_FALSE(fakes.Form->enabled);
    EXPECT_EQ(form.mSpeechMode, row.mode);
    // Without a connection RemovePhrases is not called, so the phrase list is checked only for
    // connected rows.
    if (row.connected) {
        EXPECT_TRUE(fakes.SR->phrases.empty()) << "no phrase outlives the screen";
    }
}

// Modes 1 and 0 expect capture stopped and the microphone switched off before the phrases go; mode
// 2 has nothing to stop and begins with RemovePhrases. UnloadVocabulary depends on srModeEnabled,
// not srMode: the record mode row has srMode false and still unloads, while RecognitionUnavailable
// has both false and goes straight to Disconnect.
INSTANTIATE_TEST_SUITE_P(
    Rows, TakeDownTest,
    ::testing::Values(
        TakeDownRow{
            "ListeningInRecognitionMode",
            true,
            1,
            true,
            true,
            {"SR.Stop(0)", "SpeechPanel.SrStatus=1", "SpeechPanel.MicOn=false",
             "SpeechPanel.FeedbackText=", "SpeechPanel.PlayBackEnabled=false", "SR.RemovePhrases()",
             "SpeechPanel.SrActive=false", "SpeechPanel.RecModeButEnabled=false",
             "SpeechPanel.Visible=false", "SR.UnloadVocabulary", "SR.Disconnect"}},
        TakeDownRow{
            "ListeningInRecordMode",
            true,
            0,
            false,
            true,
            {"SR.Stop(0)", "SpeechPanel.SrStatus=1", "SpeechPanel.MicOn=false",
             "SpeechPanel.FeedbackText=", "SpeechPanel.PlayBackEnabled=false", "SR.RemovePhrases()",
             "SpeechPanel.SrActive=false", "SpeechPanel.RecModeButEnabled=false",
             "SpeechPanel.Visible=false", "SR.UnloadVocabulary", "SR.Disconnect"}},
        TakeDownRow{"MicrophoneOff",
                    true,
                    2,
                    true,
                    true,
                    {"SR.RemovePhrases()", "SpeechPanel.SrActive=false",
                     "SpeechPanel.RecModeButEnabled=false", "SpeechPanel.Visible=false",
                     "SR.UnloadVocabulary", "SR.Disconnect"}},
        TakeDownRow{
            "RecognitionUnavailable",
            true,
            2,
            false,
            false,
            {"SR.RemovePhrases()", "SpeechPanel.SrActive=false",
             "SpeechPanel.RecModeButEnabled=false", "SpeechPanel.Visible=false", "SR.Disconnect"}},
        TakeDownRow{"NotConnected", false, 1, true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The recording's path, whether the file is there and whether deleting it fails, with the expected
// attempt. Deletion is tried for any non-empty path, even if nothing was recorded; only an empty
// path skips it.
struct RecordingRow {
    const char* name;
    const char* recordFile;
    bool exists;
    bool deleteFails;
    bool deleteCalled;
};

class RecordingFileTest : public ScreenNavigationTest,
                          public ::testing::WithParamInterface<RecordingRow> {};

TEST_P(RecordingFileTest, TheTakeDownDeletesTheRecordingAndAlwaysFinishes) {
    const RecordingRow& row = GetParam();
    // Path, file and failure are arranged before the start, so they hold for the whole run up to
    // the take-down.
    module.gRecordFile = row.recordFile;
    if (row.exists) fakes.system.AddFile(row.recordFile);
    if (row.deleteFails) fakes.system.FailOn("DeleteFile");
    StartOnSet(1, false);

    fakes.rosNav->Press("Glossary");

    EXPECT_EQ(log.StartingWith("System.DeleteFile").size(), row.deleteCalled ? 1u : 0u);
    // The file may remain only if it existed and its deletion failed: DeletionFails gives true &&
    // true, so it is still there, while Recorded gives true && false, so it is gone.
    EXPECT_EQ(fakes.system.files.contains(row.recordFile), row.exists && row.deleteFails);
    // The learner is never left on a half taken-down screen.
    EXPECT_EQ(fakes.rosBackground->pictureFile, "/lesson/pictures/init.bmp");
    // Exactly one report is expected, so a failed deletion may neither swallow the navigation nor
    // repeat it.
    EXPECT_EQ(navigations, std::vector<std::string>{"Glossary"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordingFileTest,
    ::testing::Values(RecordingRow{"Recorded", "/tmp/drill/rec.wav", true, false, true},
                      RecordingRow{"NeverRecorded", "/tmp/drill/rec.wav", false, false, true},
                      RecordingRow{"DeletionFails", "/tmp/drill/rec.wav", true, true, true},
                      RecordingRow{"NoRecordingFile", "", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenNavigationTest, MainMenuIsTakenDownByTheExitTimer) {
    // The microphone is on here, so the short log below also shows that speech is left running
    // until the timer fires.
    StartOnSet(1, true);

    fakes.rosNav->Press("Main Menu");

    // Nothing but the input switch-off and the timer start may happen during the press itself.
    EXPECT_EQ(log.Entries(),
              Join({{"rosNav>ButtonPress(Main Menu)"}, kInputOff, {"tmrExit.Enabled=true"}}));
    EXPECT_TRUE(navigations.empty());
    EXPECT_EQ(fakes.tmrExit->interval, 500);

    const std::size_t tick = log.Mark();
    ASSERT_TRUE(fakes.tmrExit->Tick());
    const std::vector<std::string> after = log.Since(tick);
    // Guards the index 1 and back() below, and with at least three entries these two cannot be the
    // same one.
    ASSERT_GE(after.size(), 3u);
    // The timer is switched off as the first step of its handler, before the take-down, so that it
    // fires once.
    EXPECT_EQ(after[1], "tmrExit.Enabled=false");
    EXPECT_EQ(after.back(), "frmDrillbook>NavigationClicked(Main Menu)");
    // This searches the whole log, but the entries before the tick were fixed above and hold no
    // disconnect, so it can only come from the tick.
    EXPECT_TRUE(log.Contains("SR.Disconnect"));
    EXPECT_EQ(navigations, std::vector<std::string>{"Main Menu"});
    // A second tick finds the timer disabled and does nothing.
    EXPECT_FALSE(fakes.tmrExit->Tick());
}

TEST_F(ScreenNavigationTest, OnlyTheExactMainMenuWaitsForTheTimer) {
    // Different case, a trailing space and a missing space each count as an ordinary button, taken
    // down at once. The screen is started again for each name, and navigations keeps growing,
    // hence back().
    for (const char* name : {"main menu", "Main Menu ", "MainMenu"}) {
        StartOnSet(1, false);
        fakes.rosNav->Press(name);
        EXPECT_FALSE(fakes.tmrExit->enabled) << name;
        EXPECT_EQ(navigations.back(), name);
    }
}

TEST_F(ScreenNavigationTest, ShowingTheToolAgainOffersTheSetsThatTheTakeDownSwitchedOff) {
    StartOnSet(1, false);
    fakes.rosNav->Press("Glossary");
    form.Start();
    auto& states = fakes.rosBackground->states;
    EXPECT_EQ(states["btnSet1"], ButtonState::Up);
    EXPECT_EQ(states["btnSet3"], ButtonState::Up);
    EXPECT_EQ(states["btnSet4"], ButtonState::Off);
    EXPECT_TRUE(fakes.Form->enabled);
    // StartOnSet cleared the log after the first connection, so the one counted here belongs to
    // the second Start: the take-down disconnected, and showing the tool must connect again.
    EXPECT_EQ(log.Count("SR.Connect(en-us,1)"), 1u);
}

class RecordModeAgainTest : public ScreenNavigationTest,
                            public ::testing::WithParamInterface<bool> {};

TEST_P(RecordModeAgainTest, ShowingTheToolAgainOffersRecordModeAsConfigured) {
    // Stands for the configured value, so it must be set before the first start.
    fakes.SpeechPanel->recModeButEnabled = GetParam();
    StartOnSet(1, false);
    fakes.rosNav->Press("Glossary");
    // Proves that the take-down really switched the button off. Otherwise the true case would pass
    // without anything having been restored. The panel now reads false in both cases, so the
    // second Start cannot take the configured value from it.
    ASSERT_FALSE(fakes.SpeechPanel->recModeButEnabled);
    form.Start();
    EXPECT_EQ(fakes.SpeechPanel->recModeButEnabled, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, RecordModeAgainTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "Offered" : "NotOffered");
                         });

// Shown again with no navigation before it (the host hid the tool, or showed it twice): the run
// on the screen is taken down as navigation would, and nothing of it stays beside the set
// selection.
TEST_F(ScreenNavigationTest, ShowingTheToolDuringARunStartsAfreshFromTheSetSelection) {
    StartOnSet(2, true);
    Press("btnNext");
    // Makes sure a question is really showing; without it the checks for hidden controls could
    // pass with nothing taken down.
    ASSERT_TRUE(fakes.btnQues->visible);
    const std::size_t mark = log.Mark();

    form.Start();

    const std::vector<std::string> again = log.Since(mark);
    // Gives the position of the first matching entry, or the size of the list if there is none, so
    // a missing SR.Stop fails the comparison below instead of passing.
    const auto at = [&again](const char* entry) {
        return std::find(again.begin(), again.end(), entry) - again.begin();
    };
    // The capture ends before the recogniser is connected again.
    EXPECT_LT(at("SR.Stop(0)"), at("SR.Connect(en-us,1)")) << Dump(mark);
    EXPECT_TRUE(log.Contains("System.DeleteFile(/tmp/drill/rec.wav)"));
    EXPECT_FALSE(fakes.btnQues->visible);
    EXPECT_FALSE(fakes.lblQuesNum->visible);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(fakes.btnAnswer[i]->visible) << i;
    auto& states = fakes.rosBackground->states;
    for (const char* name : {"btnNext", "btnCheckBox1", "btnCheckBox2", "btnCheckBox3"}) {
        EXPECT_EQ(states[name], ButtonState::Off) << name;
    }
    EXPECT_EQ(states["btnSet2"], ButtonState::Up);
    // The take-down hides the prompt, so it has to be shown again, with the opening text and not
    // that of the interrupted question.
    EXPECT_EQ(fakes.lblPrompt->caption, module.gPromptTextInit);
    EXPECT_TRUE(fakes.lblPrompt->visible);
    EXPECT_FALSE(fakes.SpeechPanel->micOn);
    // The take-down is internal here: the host asked for the start and must not be told of a
    // navigation.
    EXPECT_TRUE(navigations.empty());
    EXPECT_EQ(form.mSpeechMode, 2);
}

TEST_F(ScreenNavigationTest, AToolbarPressIsReportedAndEndsWithTheDefaultPointer) {
    StartScreen();
    // This replaces the harness's own handler, so the expected log has no frmDrillbook entry for
    // the press. The handler leaves pointer 11 behind, and the 0 logged after it shows that the
    // screen resets the pointer once the host has returned.
    form.ToolbarClicked = [this](const std::string& name) {
        toolbarPresses.push_back(name);
        fakes.system.SetMousePointer(MousePointer::Hourglass);  // what the host may do
    };

    fakes.rosToolbar->Press("Notes");

    EXPECT_EQ(toolbarPresses, std::vector<std::string>{"Notes"});
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{"rosToolbar>ButtonPress(Notes)", "System.MousePointer=11",
                                        "System.MousePointer=0"}));
}

struct FocusRow {
    const char* name;
    std::int16_t state;
    bool hot;
};

class HotCursorTest : public ScreenNavigationTest, public ::testing::WithParamInterface<FocusRow> {
  protected:
    // The icon is registered under a readable name, so that the log shows hot.cur when this very
    // picture is set as the mouse icon. The form's mouseIcon is where the screen takes it from.
    HotCursorTest() {
        icon = std::make_shared<Picture>(1, 1);
        log.Name(icon.get(), "hot.cur");
        fakes.Form->mouseIcon = icon;
    }
    PicturePtr icon;
};

TEST_P(HotCursorTest, AButtonNotPressedShowsTheHotCursorAndLeavingRestoresThePointer) {
    const FocusRow& row = GetParam();
    fakes::FakeButtonPanel* panels[] = {fakes.rosNav, fakes.rosToolbar, fakes.rosBackground};
    for (fakes::FakeButtonPanel* panel : panels) {
        SCOPED_TRACE(panel->Name());
        // Only the focused panel's own state counts: the others say the opposite.
        const std::int16_t opposite =
            row.state == ButtonState::Down ? ButtonState::Up : ButtonState::Down;
        for (fakes::FakeButtonPanel* other : panels) {
            other->states["b"] = other == panel ? row.state : opposite;
        }
        const std::string name = panel->Name();
        log.Clear();

        panel->Focus("b");
        std::vector<std::string> expected{name + ">ButtonGotFocus(b)", name + ".GetButtonState(b)"};
        if (row.hot) {
            expected.push_back("System.MouseIcon=hot.cur");
            expected.push_back("System.MousePointer=99");
        }
        EXPECT_EQ(log.Entries(), expected);

        log.Clear();
        // The pointer is restored on leaving even in the Pressed row, where gaining focus never
        // changed it.
        panel->Blur("b");
        EXPECT_EQ(log.Entries(), (std::vector<std::string>{name + ">ButtonLostFocus(b)",
                                                           "System.MousePointer=0"}));
    }
}

// Off counts as not pressed, so a switched-off button shows the hot cursor just as one that is up
// does.
INSTANTIATE_TEST_SUITE_P(Rows, HotCursorTest,
                         ::testing::Values(FocusRow{"Up", ButtonState::Up, true},
                                           FocusRow{"Pressed", ButtonState::Down, false},
                                           FocusRow{"SwitchedOff", ButtonState::Off, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::testing
