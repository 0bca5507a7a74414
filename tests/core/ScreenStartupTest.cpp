// Start-up of the exercise screen: flags, recogniser connection, speech panel, intro video and
// the set-selection state.
#include <gtest/gtest.h>

#include "ScreenHarness.h"

namespace drillbook::testing {
namespace {

using fakes::HasInOrder;

class ScreenStartupTest : public ::testing::Test, protected ScreenHarness {
  protected:
    // One set of two questions and a named picture on the window. The log prints that picture as
    // formPicture wherever the form hands it on, both to the backdrop and to the speech panel.
    // Start is left to each test, because many change a setting that Start reads.
    ScreenStartupTest() {
        AddSet(2);
        picture = std::make_shared<Picture>(4, 3);
        log.Name(picture.get(), "formPicture");
        fakes.Form->picture = picture;
    }
    PicturePtr picture;
};

TEST_F(ScreenStartupTest, StartResetsTheRunFlagsAndTakesTheStartColourOfTheFirstAnswerButton) {
    // Each of these fields gets a value that differs from the expected one, so a reset that is
    // left out shows up.
    form.mFirstDisplay = false;
    form.mAnswerRight = true;
    form.mSpokenAnswer = true;
    form.mIgnoreNextResult = true;
    form.mSpeechMode = 1;
    // The harness gives all answer buttons the same start colour; two different ones tell which
    // button mStartFontColor is read from.
    fakes.btnAnswer[0]->startFontColor = 0x123456u;
    fakes.btnAnswer[1]->startFontColor = 0x654321u;

    form.Start();

    EXPECT_TRUE(form.mFirstDisplay);
    EXPECT_FALSE(form.mAnswerRight);
    EXPECT_FALSE(form.mSpokenAnswer);
    EXPECT_FALSE(form.mIgnoreNextResult);
    EXPECT_EQ(form.mSpeechMode, 2);
    EXPECT_TRUE(form.mSrConnected);
    EXPECT_EQ(form.mStartFontColor, 0x123456u);
}

TEST_F(ScreenStartupTest, StartWithoutIntroShowsTheDisabledWindowThenSetsUpTheScreenAtOnce) {
    form.Start();

    // HasInOrder checks the sequence but lets other entries stand in between, which is why the
    // three adjacent steps are looked up by index below.
    EXPECT_TRUE(
        HasInOrder(log, {"SR.Connect(en-us,1)", "lblPrompt.Caption=Choose a set",
                         "System.LoadStandardCursor(32512)", "System.LoadStandardCursor(32514)",
                         "Form.Enabled=false", "Form.Visible=true", "System.ProcessPendingMessages",
                         "rosBackground.SetBackdrop(formPicture,272,190,56,7,1)",
                         "Form.Enabled=true", "System.SetCursor(cursor:32512)"}));
    // Disabling, showing and letting messages run are three steps in a row.
    auto disabled = log.Find("Form.Enabled=false");
    ASSERT_TRUE(disabled.has_value());
    EXPECT_EQ(log.Entries()[*disabled + 1], "Form.Visible=true");
    EXPECT_EQ(log.Entries()[*disabled + 2], "System.ProcessPendingMessages");
    EXPECT_EQ(fakes.system.processed, 1);
    EXPECT_FALSE(log.Contains("Orvmovie.OpenVideo"));
    EXPECT_TRUE(fakes.Form->enabled);
    // The last cursor set is the arrow (32512), and the wait cursor (32514) is a different one, so
    // the window does not come up with the busy pointer.
    EXPECT_EQ(form.mArrowCursor, fakes.system.cursor);
    EXPECT_NE(form.mWaitCursor, form.mArrowCursor);
}

// The opens field is the result the fake gives for OpenVideo. The plays field is the expectation:
// true only when the video is both enabled and opens.
struct IntroRow {
    const char* name;
    bool enabled;
    bool opens;
    bool plays;
};

class IntroVideoTest : public ScreenStartupTest, public ::testing::WithParamInterface<IntroRow> {};

TEST_P(IntroVideoTest, PlaysOnlyAnEnabledVideoThatOpens) {
    const IntroRow& row = GetParam();
    fakes.Orvmovie->enabled = row.enabled;
    fakes.Orvmovie->openResult = row.opens;

    form.Start();

    // Opening is tried for an enabled video even if it then fails; a disabled one gets no open
    // call, although its row says that it would open.
    EXPECT_EQ(log.Contains("Orvmovie.OpenVideo"), row.enabled);
    if (row.plays) {
        EXPECT_TRUE(HasInOrder(
            log, {"Form.Enabled=false", "Form.Visible=true", "System.ProcessPendingMessages",
                  "Orvmovie.CueVideo", "Orvmovie.Visible=true", "Orvmovie.PlayVideo(1,30,true)"}));
        // The screen waits, disabled, for the end of the video.
        EXPECT_FALSE(log.Contains("rosBackground.SetBackdrop(formPicture,272,190,56,7,1)"));
        EXPECT_FALSE(fakes.Form->enabled);

        // The mark limits the search to what follows the end of the video, where the video is
        // hidden before the screen is set up.
        const std::size_t mark = log.Mark();
        fakes.Orvmovie->End();
        EXPECT_TRUE(HasInOrder(
            log,
            {"Orvmovie.Visible=false", "rosBackground.SetBackdrop(formPicture,272,190,56,7,1)",
             "Form.Enabled=true", "System.SetCursor(cursor:32512)"},
            mark));
    } else {
        EXPECT_FALSE(log.Contains("Orvmovie.PlayVideo(1,30,true)"));
        EXPECT_TRUE(log.Contains("rosBackground.SetBackdrop(formPicture,272,190,56,7,1)"));
    }
    // All rows meet here: at once after a skipped video, or after End for a played one, the window
    // is usable.
    EXPECT_TRUE(fakes.Form->enabled);
}

INSTANTIATE_TEST_SUITE_P(Rows, IntroVideoTest,
                         ::testing::Values(IntroRow{"EnabledAndOpening", true, true, true},
                                           IntroRow{"EnabledButNotOpening", true, false, false},
                                           IntroRow{"NotEnabled", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the handler without a Start. Every notice runs the whole set-up, so two notices show the
// speech panel twice. No caption is drawn because the module has no labels.
TEST_F(ScreenStartupTest, EachEndNoticeOfTheVideoSetsUpTheScreen) {
    form.Orvmovie_Notify();
    form.Orvmovie_Notify();
    EXPECT_EQ(log.Count("Orvmovie.Visible=false"), 2u);
    EXPECT_EQ(log.Count("System.SetCursor(cursor:32512)"), 0u);  // no cursor loaded yet
    EXPECT_EQ(fakes.rosBackground->drawnTexts.size(), 0u);
    EXPECT_EQ(log.Count("SpeechPanel.Visible=true"), 2u);
}

TEST_F(ScreenStartupTest, ConnectedRecogniserPreparesTheSpeechPanelInOrder) {
    fakes.SpeechPanel->recModeButEnabled = true;
    module.gSrMode = true;

    form.Start();

    // The panel gets the script folder without its final slash, the window's picture and gSrMode
    // before the modes are set. Feedback text and playback are reset last.
    EXPECT_TRUE(HasInOrder(
        log, {"SR.Connect(en-us,1)", "SpeechPanel.InitPanel(/lesson/scripts,formPicture,true)",
              "SpeechPanel.SrModeEnabled=true", "SpeechPanel.SrMode=true",
              "SpeechPanel.RecModeButEnabled=true", "SpeechPanel.ShowFeedback=true",
              "SpeechPanel.FeedbackText=", "SpeechPanel.PlayBackEnabled=false"}));
    ASSERT_TRUE(fakes.SpeechPanel->init.has_value());
    EXPECT_EQ(fakes.SpeechPanel->init->picture.get(), picture.get());
    EXPECT_TRUE(errors.empty());
}

TEST_F(ScreenStartupTest, RecognitionModeFollowsTheSetting) {
    // The one setting reaches the panel three times: as the last argument of InitPanel, as
    // SrModeEnabled and as SrMode.
    module.gSrMode = false;
    form.Start();
    EXPECT_TRUE(HasInOrder(log, {"SpeechPanel.InitPanel(/lesson/scripts,formPicture,false)",
                                 "SpeechPanel.SrModeEnabled=false", "SpeechPanel.SrMode=false",
                                 "SpeechPanel.RecModeButEnabled=false"}));
}

struct FolderRow {
    const char* name;
    const char* scriptPath;
    const char* panelFolder;
};

class SpeechPanelFolderTest : public ScreenStartupTest,
                              public ::testing::WithParamInterface<FolderRow> {};

TEST_P(SpeechPanelFolderTest, DropsTheFinalSeparatorOfTheScriptFolder) {
    module.gScriptPath = GetParam().scriptPath;
    form.Start();
    ASSERT_TRUE(fakes.SpeechPanel->init.has_value());
    EXPECT_EQ(fakes.SpeechPanel->init->folder, GetParam().panelFolder);
    EXPECT_TRUE(fakes.Form->enabled);
}

// One whole character is removed, whatever it is. In the multibyte row C3 A9 is a single UTF-8
// character, so both bytes go and no broken half stays behind. A lone slash becomes empty, and an
// empty path stays empty while the start still completes.
INSTANTIATE_TEST_SUITE_P(
    Rows, SpeechPanelFolderTest,
    ::testing::Values(FolderRow{"Ordinary", "/lesson/scripts/", "/lesson/scripts"},
                      FolderRow{"MultibyteLastCharacter", "/lesson/caf\xC3\xA9", "/lesson/caf"},
                      FolderRow{"OneCharacter", "/", ""},
                      FolderRow{"EmptyGivesAnEmptyFolder", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenStartupTest, RefusedConnectionIsReportedAndLeavesThePanelAsConfigured) {
    fakes.SR->connectResult = false;
    // A vocabulary is configured on purpose: that it is not loaded below shows that a refused
    // connection skips loading.
    module.gSrVocabFile = "drill.voc";

    form.Start();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::make_pair(12, std::string("Could not connect to SR engine.")));
    EXPECT_FALSE(form.mSrConnected);
    // Not prepared: the only touch of the panel is the set-up showing it.
    EXPECT_EQ(log.StartingWith("SpeechPanel."),
              std::vector<std::string>{"SpeechPanel.Visible=true"});
    EXPECT_FALSE(log.Contains("SR.LoadVocabulary(/lesson/speech/drill.voc)"));
    // Start-up goes on to the set selection.
    EXPECT_TRUE(HasInOrder(
        log, {"frmDrillbook>NotifyError(12,Could not connect to SR engine.)",
              "lblPrompt.Caption=Choose a set", "Form.Visible=true", "Form.Enabled=true"}));
}

TEST_F(ScreenStartupTest, RefusedConnectionStillGivesAWorkingDrill) {
    fakes.SR->connectResult = false;
    form.Start();
    ChooseSet(1);
    // This button holds answer 0, the right one, under the plain order {0, 1, 2}. With the stem
    // "right" and gMaxAudFeedback 1 the expected sound is right1.wav, so the result does not vary.
    Press("btnCheckBox1");
    EXPECT_TRUE(log.Contains("btnQues.Caption=Q0"));
    EXPECT_EQ(fakes.mmAudio->played, std::vector<std::string>{"/lesson/audio/right1.wav"});
    // Tick returning true means that the right answer started the timer even without a recogniser;
    // the window must be enabled after it.
    EXPECT_TRUE(fakes.tmrAnswer->Tick());
    EXPECT_TRUE(fakes.Form->enabled);
    EXPECT_TRUE(log.StartingWith("SR.Record").empty());
    // The first display leaves the record-mode switch as configured.
    EXPECT_FALSE(log.Contains("SpeechPanel.RecModeButEnabled=true"));
}

// The loads field is the fake's answer to LoadVocabulary; loadCalled and reported are
// expectations. In NoneConfigured loads has no effect, since no call is made.
struct VocabularyRow {
    const char* name;
    const char* file;
    bool loads;
    bool loadCalled;
    bool reported;
};

class VocabularyTest : public ScreenStartupTest,
                       public ::testing::WithParamInterface<VocabularyRow> {};

TEST_P(VocabularyTest, LoadsTheConfiguredVocabularyAndSwitchesRecognitionOffWhenItFails) {
    const VocabularyRow& row = GetParam();
    module.gSrVocabFile = row.file;
    fakes.SR->loadVocabularyResult = row.loads;

    form.Start();

    // The path is gSpeechPath plus the file name, whereas the error below names the file alone.
    EXPECT_EQ(log.Contains("SR.LoadVocabulary(/lesson/speech/" + std::string(row.file) + ")"),
              row.loadCalled);
    if (row.reported) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], std::make_pair(5, std::string(row.file)));
        EXPECT_TRUE(HasInOrder(
            log,
            {"SR.LoadVocabulary(/lesson/speech/drill.voc)", "frmDrillbook>NotifyError(5,drill.voc)",
             "SpeechPanel.SrModeEnabled=false", "SpeechPanel.SrMode=false", "Form.Enabled=true"}));
        // gSrMode is true here, so these values come from the failed load and not from the
        // setting. The start goes on regardless.
        EXPECT_FALSE(fakes.SpeechPanel->srMode);
        EXPECT_FALSE(fakes.SpeechPanel->srModeEnabled);
    } else {
        EXPECT_TRUE(errors.empty());
        EXPECT_TRUE(fakes.SpeechPanel->srMode);
        EXPECT_TRUE(fakes.SpeechPanel->srModeEnabled);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, VocabularyTest,
                         ::testing::Values(VocabularyRow{"NoneConfigured", "", true, false, false},
                                           VocabularyRow{"Loads", "drill.voc", true, true, false},
                                           VocabularyRow{"FailsToLoad", "drill.voc", false, true,
                                                         true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenStartupTest, SetupDrawsEveryCaptionInItsOwnStyle) {
    // The two labels differ in every field, so a style carried over from the first caption to the
    // second would show. The fields run font, size, bold, italic, colour, left, top, text.
    module.gLabels = {LabelRecord{3, 12, true, false, 0x0000FFu, 10, 20, "Welcome"},
                      LabelRecord{5, 9, false, true, 0x00FF00u, 30, 40, "Sets"}};

    form.DoInitSetup();

    const auto& drawn = fakes.rosBackground->drawnTexts;
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, "Welcome");
    EXPECT_EQ(drawn[0].left, 10);
    EXPECT_EQ(drawn[0].top, 20);
    EXPECT_EQ(drawn[0].font, 3);
    EXPECT_EQ(drawn[0].size, 12);
    EXPECT_TRUE(drawn[0].bold);
    EXPECT_FALSE(drawn[0].italic);
    EXPECT_EQ(drawn[0].color, 0x0000FFu);
    EXPECT_EQ(drawn[1].text, "Sets");
    EXPECT_EQ(drawn[1].font, 5);
    EXPECT_TRUE(drawn[1].italic);
    EXPECT_EQ(drawn[1].color, 0x00FF00u);
    EXPECT_TRUE(HasInOrder(
        log, {"rosBackground.SetBackdrop(formPicture,272,190,56,7,1)",
              "rosBackground.DrawText(10,20,Welcome)", "rosBackground.DrawText(30,40,Sets)",
              "imgPhoto.Visible=true", "lblPrompt.Visible=true"}));
}

TEST_F(ScreenStartupTest, SetupWithoutCaptionsDrawsNothingAndGoesOn) {
    module.gLabels.clear();
    form.DoInitSetup();
    EXPECT_TRUE(fakes.rosBackground->drawnTexts.empty());
    EXPECT_TRUE(HasInOrder(log, {"imgPhoto.Visible=true", "lblPrompt.Visible=true",
                                 "SpeechPanel.Visible=true", "Form.Enabled=true"}));
}

TEST_F(ScreenStartupTest, SetupTakesTheBackdropGeometryFromThePanelInPixels) {
    // Four different values reveal the argument order of SetBackdrop: width 300, height 200, left
    // 100, top 5.
    fakes.rosBackground->left = 100;
    fakes.rosBackground->top = 5;
    fakes.rosBackground->width = 300;
    fakes.rosBackground->height = 200;
    form.DoInitSetup();
    ASSERT_TRUE(fakes.rosBackground->backdrop.has_value());
    EXPECT_EQ(fakes.rosBackground->backdrop->picture.get(), picture.get());
    EXPECT_TRUE(log.Contains("rosBackground.SetBackdrop(formPicture,300,200,100,5,1)"));
}

// The row writes gTotalSets directly, so the count may differ from the one set record that the
// fixture added; covers and buttons follow the count.
struct CoverRow {
    const char* name;
    std::int16_t totalSets;
    bool set2Covered;
    bool set3Covered;
};

class SetCoverTest : public ScreenStartupTest, public ::testing::WithParamInterface<CoverRow> {};

TEST_P(SetCoverTest, CoversTheButtonsOfSetsThatTheScriptDoesNotDefine) {
    const CoverRow& row = GetParam();
    module.gTotalSets = row.totalSets;
    // All buttons begin switched off, so an Up afterwards can only come from the set-up.
    for (const char* name : {"btnSet1", "btnSet2", "btnSet3", "btnSet4", "btnSet5"}) {
        fakes.rosBackground->states[name] = ButtonState::Off;
    }

    form.DoInitSetup();

    EXPECT_EQ(fakes.imgSet2Cover->visible, row.set2Covered);
    EXPECT_EQ(fakes.imgSet3Cover->visible, row.set3Covered);
    // Covers 4 and 5 stay hidden even in the OneSet row; the set-up shows covers only for sets 2
    // and 3.
    EXPECT_FALSE(fakes.imgSet4Cover->visible);
    EXPECT_FALSE(fakes.imgSet5cover->visible);
    auto& states = fakes.rosBackground->states;
    EXPECT_EQ(states["btnSet1"], ButtonState::Up);
    EXPECT_EQ(states["btnSet2"], row.set2Covered ? ButtonState::Off : ButtonState::Up);
    EXPECT_EQ(states["btnSet3"], row.set3Covered ? ButtonState::Off : ButtonState::Up);
    // Set buttons 4 and 5 are left to their settings.
    EXPECT_EQ(states["btnSet4"], ButtonState::Off);
    EXPECT_EQ(states["btnSet5"], ButtonState::Off);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetCoverTest,
                         ::testing::Values(CoverRow{"OneSet", 1, true, true},
                                           CoverRow{"TwoSets", 2, false, true},
                                           CoverRow{"ThreeSets", 3, false, false},
                                           CoverRow{"FiveSets", 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenStartupTest, SetupKeepsTheStateOfASetButtonThatIsNotSwitchedOff) {
    module.gTotalSets = 3;
    // Only btnSet3 is off, and only it is written: Down on btnSet1 and Up on btnSet2 stay as they
    // are, without even a redundant call.
    fakes.rosBackground->states["btnSet1"] = ButtonState::Down;
    fakes.rosBackground->states["btnSet2"] = ButtonState::Up;
    fakes.rosBackground->states["btnSet3"] = ButtonState::Off;

    form.DoInitSetup();

    const auto sets = log.StartingWith("rosBackground.SetButtonState");
    EXPECT_EQ(sets, std::vector<std::string>{"rosBackground.SetButtonState(btnSet3,0)"});
    EXPECT_EQ(fakes.rosBackground->states["btnSet1"], ButtonState::Down);
}

TEST_F(ScreenStartupTest, ShowingTheScreenAgainRunsTheWholeStartAgain) {
    fakes.Orvmovie->enabled = true;
    form.Start();
    // Ends the first video, so the first start is complete before the second begins. The counts of
    // 2 show that neither the connection nor the video is skipped the second time.
    fakes.Orvmovie->End();
    form.Start();
    EXPECT_EQ(log.Count("SR.Connect(en-us,1)"), 2u);
    EXPECT_EQ(log.Count("Orvmovie.PlayVideo(1,30,true)"), 2u);
}

TEST_F(ScreenStartupTest, AStartAfterListeningShowsTheMicrophoneOffAsNothingListens) {
    form.Start();
    fakes.SpeechPanel->FlipMic(true);
    // Makes sure that listening had begun; otherwise the values 2 and off below would hold without
    // any reset.
    ASSERT_EQ(form.mSpeechMode, 1);
    // The host hides the tool and shows it again: the screen starts afresh.
    form.Start();
    EXPECT_EQ(form.mSpeechMode, 2);
    EXPECT_FALSE(fakes.SpeechPanel->micOn);
}

}  // namespace
}  // namespace drillbook::testing
