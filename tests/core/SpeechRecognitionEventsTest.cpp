// The recogniser's events: the listening cycle, the judging of a spoken answer as right, wrong
// or not understood with its feedback and sounds, and the results that are dropped.
#include <optional>

#include <gtest/gtest.h>

#include "ScreenHarness.h"

namespace drillbook::testing {
namespace {

using fakes::HasInOrder;

// Listening begins again with a Record call in mode 1 and, once that is accepted, status 3;
// several tests expect this pair after an event.
const std::vector<std::string> kRestartInMode1 = {"SR.Record(/tmp/drill/rec.wav,1)",
                                                  "SpeechPanel.SrStatus=3"};

// Question 0 shows answer 2 on button 0, answer 0 (the right one) on button 1, answer 1 on
// button 2; its speech strings are "say 0 0" to "say 0 2". The microphone is on in
// recognition mode and the capture has just ended.
class SpeechRecognitionEventsTest : public ::testing::Test, protected ScreenHarness {
  protected:
    // The set is not started here, so that a test can still change the question before it is put
    // on screen.
    SpeechRecognitionEventsTest() {
        AddSet(2);
        module.gQuestions[0] = MakeQuestion(0, {2, 0, 1});
    }
    // Afterwards the log is empty and the recogniser no longer counts as capturing. The second
    // point matters because StartRecording does nothing during a capture, so the restart after a
    // result would not show.
    void Listen() {
        StartOnSet(1, true);
        EndCapture();
    }
};

TEST_F(SpeechRecognitionEventsTest, ARightSpokenAnswerGoesThroughTheWholeCycleInOrder) {
    Listen();

    fakes.SR->RaiseSpeechStarted();
    fakes.SR->RaiseRecordingFinished(0);
    // Splits the log here, so the search after the result cannot be satisfied by entries from
    // before it, such as the first Form.Enabled=false.
    const std::size_t result = log.Mark();
    // Input is switched off when speech starts, not when it ends, and nothing gives it back before
    // the verdict: no Form.Enabled=true may appear here.
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{"SR>SpeechStarted(0)", "SpeechPanel.SrStatus=4",
                                        "SpeechPanel.FeedbackText=", "Form.Enabled=false",
                                        "System.MousePointer=11", "SR>RecordingFinished(0,0)",
                                        "SpeechPanel.SrStatus=2", "System.ProcessPendingMessages",
                                        "SpeechPanel.AudioStopped"}));
    fakes.SR->RaiseRecognitionResult(1, "say 0 0");

    EXPECT_TRUE(
        HasInOrder(log,
                   {"btnAnswer(1).StartFontColor=65280", "tmrAnswer.Enabled=true",
                    "Form.Enabled=false", "mmAudio.FileName=/lesson/audio/a0.0.wav",
                    "mmAudio.Command=Play", "mmAudio.FileName=/lesson/audio/right1.wav",
                    "mmAudio.Command=Play", "SR.Record(/tmp/drill/rec.wav,1)",
                    "SpeechPanel.SrStatus=3", "System.ProcessPendingMessages", "Form.Enabled=true",
                    "System.MousePointer=0", "SpeechPanel.PlayBackEnabled=true"},
                   result))
        << Dump(result);
    EXPECT_EQ(log.Entries().back(), "SpeechPanel.PlayBackEnabled=true");
    EXPECT_TRUE(form.mSpokenAnswer);

    // The tick restores the button only: listening and input are this cycle's.
    const std::size_t tick = log.Mark();
    ASSERT_TRUE(fakes.tmrAnswer->Tick());
    EXPECT_TRUE(log.StartingWith("SR.", tick).empty());
    EXPECT_TRUE(log.StartingWith("rosBackground.", tick).empty());
    EXPECT_TRUE(log.StartingWith("Form.", tick).empty());
}

struct ResultRow {
    const char* name;
    std::int32_t status;
    const char* phrase;
    std::optional<std::vector<std::string>> srStrings;  // replaces question 0's
    std::int16_t button;                                // -1: not understood
    // Not looked at when button is -1.
    bool right;
    std::vector<std::string> played;
};

class RecognitionResultTest : public SpeechRecognitionEventsTest,
                              public ::testing::WithParamInterface<ResultRow> {};

TEST_P(RecognitionResultTest, JudgesThePhraseExactlyAgainstTheSpeechStrings) {
    const ResultRow& row = GetParam();
    if (row.srStrings) module.gQuestions[0].SrStrings = *row.srStrings;
    Listen();
    // Gives the field a known value, so a phrase that is not understood can be shown to leave it
    // alone.
    form.mSelectedAnswer = -1;

    fakes.SR->RaiseRecognitionResult(row.status, row.phrase);

    std::vector<std::string> played;
    for (const std::string& file : row.played) played.push_back(module.gAudioPath + file);
    EXPECT_EQ(fakes.mmAudio->played, played);
    // Guards the subtraction on the next line, which would step before the beginning of a shorter
    // log.
    ASSERT_GE(log.Entries().size(), 6u);
    // Right, wrong and not understood end alike: listening restarts first, then waiting messages
    // run, then input and pointer come back, and playback is offered last. Messages processed
    // before Form.Enabled=true meet a form that is still disabled.
    const std::vector<std::string> tail(log.Entries().end() - 6, log.Entries().end());
    EXPECT_EQ(tail, (std::vector<std::string>{kRestartInMode1[0], kRestartInMode1[1],
                                              "System.ProcessPendingMessages", "Form.Enabled=true",
                                              "System.MousePointer=0",
                                              "SpeechPanel.PlayBackEnabled=true"}));
    if (row.button < 0) {
        EXPECT_TRUE(HasInOrder(
            log, {"SpeechPanel.ShowFeedback=true", "SpeechPanel.FeedbackText=Not Understood",
                  "mmAudio.FileName=/lesson/audio/huh.wav"}));
        EXPECT_FALSE(form.mSpokenAnswer);
        EXPECT_EQ(form.mSelectedAnswer, -1);
        EXPECT_TRUE(log.StartingWith("btnAnswer").empty());
        EXPECT_FALSE(fakes.tmrAnswer->enabled);
    } else {
        EXPECT_TRUE(form.mSpokenAnswer);
        EXPECT_EQ(form.mSelectedAnswer, row.button);
        EXPECT_EQ(form.mAnswerRight, row.right);
        EXPECT_TRUE(fakes.tmrAnswer->enabled);
        EXPECT_EQ(fakes.SpeechPanel->feedbackText, "");
        const std::string look = "btnAnswer(" + std::to_string(row.button) + ")." +
                                 (row.right ? "StartFontColor=65280" : "ButtonPicture=none");
        EXPECT_TRUE(log.Contains(look)) << Dump();
    }
}

// With the order 2, 0, 1, "say 0 2" names answer 2, which stands on button 0 and plays a0.2.wav.
// In {"yes", "no", "no"} the phrase "no" fits answers 1 and 2; the lower one is taken, and answer
// 1 stands on button 2. In {"yes", "yes", "no"} the right answer 0 wins over answer 1. A status
// other than 1 is not understood even though the phrase would match.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecognitionResultTest,
    ::testing::Values(
        ResultRow{"Right", 1, "say 0 0", std::nullopt, 1, true, {"a0.0.wav", "right1.wav"}},
        ResultRow{"Wrong", 1, "say 0 2", std::nullopt, 0, false, {"a0.2.wav", "wrong1.wav"}},
        ResultRow{"RightEvenWhenAWrongAnswerHasTheSameString",
                  1,
                  "yes",
                  std::vector<std::string>{"yes", "yes", "no"},
                  1,
                  true,
                  {"a0.0.wav", "right1.wav"}},
        ResultRow{"EqualWrongStringsJudgeTheLowerAnswer",
                  1,
                  "no",
                  std::vector<std::string>{"yes", "no", "no"},
                  2,
                  false,
                  {"a0.1.wav", "wrong1.wav"}},
        ResultRow{
            "OtherLetterCaseIsNotUnderstood", 1, "Say 0 0", std::nullopt, -1, false, {"huh.wav"}},
        ResultRow{
            "TrailingBlankIsNotUnderstood", 1, "say 0 0 ", std::nullopt, -1, false, {"huh.wav"}},
        ResultRow{
            "UnmatchedPhraseIsNotUnderstood", 1, "hello", std::nullopt, -1, false, {"huh.wav"}},
        ResultRow{"MissingSpeechStringMatchesNothing",
                  1,
                  "say 0 2",
                  std::vector<std::string>{"say 0 0"},
                  -1,
                  false,
                  {"huh.wav"}},
        ResultRow{"StatusZero", 0, "say 0 0", std::nullopt, -1, false, {"huh.wav"}},
        ResultRow{"StatusTwo", 2, "say 0 0", std::nullopt, -1, false, {"huh.wav"}},
        ResultRow{"NegativeStatus", -1, "say 0 0", std::nullopt, -1, false, {"huh.wav"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeechRecognitionEventsTest, AWrongAnswerWithoutASoundFilePlaysOnlyTheWrongSound) {
    // Leaves a sound for answer 0 only, so answer 2, spoken below, has none.
    module.gQuestions[0].AnswerAudio.resize(1);
    Listen();
    fakes.SR->RaiseRecognitionResult(1, "say 0 2");
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"wrong1.wav"}));
    EXPECT_TRUE(log.Contains("btnAnswer(0).ButtonPicture=none"));
}

TEST_F(SpeechRecognitionEventsTest, AnAnswerThatNoButtonShowsGetsNoFeedbackButTheCycleCloses) {
    // Answer 0 is right but stands on no button. The verdict is still stored, yet there is no
    // button to change, so neither a sound nor the timer starts.
    module.gQuestions[0].AnswerOrder = {1, 2, 1};
    Listen();
    fakes.SR->RaiseRecognitionResult(1, "say 0 0");
    EXPECT_TRUE(form.mSpokenAnswer);
    EXPECT_TRUE(form.mAnswerRight);
    EXPECT_TRUE(fakes.mmAudio->played.empty());
    EXPECT_FALSE(fakes.tmrAnswer->enabled);
    EXPECT_EQ(log.Entries().back(), "SpeechPanel.PlayBackEnabled=true");
}

TEST_F(SpeechRecognitionEventsTest, APhraseWithNoQuestionOnScreenIsNotUnderstood) {
    Listen();
    form.mCurrentQuestion = 99;
    fakes.SR->RaiseRecognitionResult(1, "say 0 0");
    EXPECT_EQ(fakes.SpeechPanel->feedbackText, "Not Understood");
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"huh.wav"}));
    EXPECT_TRUE(fakes.Form->enabled);
}

TEST_F(SpeechRecognitionEventsTest, AfterNoSpeechTheNextResultIsDroppedUnseenAndOnlyThatOne) {
    Listen();
    // Reason 3 is a capture in which no speech was heard. The recogniser still sends a result for
    // it in recognition mode, and the flag makes the handler throw that one away.
    fakes.SR->RaiseRecordingFinished(3);
    EXPECT_TRUE(form.mIgnoreNextResult);
    const std::size_t mark = log.Mark();

    // The phrase fits the right answer on purpose: if it were judged, feedback entries would show
    // in the log.
    fakes.SR->RaiseRecognitionResult(1, "say 0 0");

    EXPECT_EQ(log.Since(mark), (std::vector<std::string>{"SR>RecognitionResult(1,say 0 0)",
                                                         kRestartInMode1[0], kRestartInMode1[1]}));
    EXPECT_FALSE(form.mIgnoreNextResult);
    EXPECT_FALSE(form.mSpokenAnswer);

    // Dropping the result started a new capture. It has to be ended before the next result, which
    // is judged normally because the flag was cleared.
    EndCapture();
    fakes.SR->RaiseRecognitionResult(1, "say 0 0");
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"a0.0.wav", "right1.wav"}));
}

// A new verdict while the previous spoken answer's tick is still pending (its sounds were
// shorter than the timer's interval). The overdue tick is posted, so it runs at the next
// processing of messages as a real timer's would.
struct PendingTickRow {
    const char* name;
    const char* firstPhrase;
    void (*before)(ScreenHarness&);  // after the first answer, before the tick is posted
    void (*secondVerdict)(ScreenHarness&);
};

// For rows in which nothing happens between the two verdicts, so the test can call the pointer
// without checking for null.
void Nothing(ScreenHarness&) {}
void GoToTheNextQuestion(ScreenHarness& h) { h.Press("btnNext"); }
void SwitchTheMicrophoneOff(ScreenHarness& h) { h.fakes.SpeechPanel->FlipMic(false); }
void SayTheRightAnswer(ScreenHarness& h) { h.fakes.SR->RaiseRecognitionResult(1, "say 0 0"); }
// Question 1 shows its answers in order: the right one is on button 0.
void SayTheNextQuestionsRightAnswer(ScreenHarness& h) {
    h.fakes.SR->RaiseRecognitionResult(1, "say 1 0");
}
void SayTheWrongAnswerOnButton0(ScreenHarness& h) {
    h.fakes.SR->RaiseRecognitionResult(1, "say 0 2");
}
void CheckTheRightBox(ScreenHarness& h) { h.Press("btnCheckBox2"); }

class PendingTickTest : public SpeechRecognitionEventsTest,
                        public ::testing::WithParamInterface<PendingTickRow> {
  protected:
    PendingTickTest() {
        for (int i = 0; i < 3; ++i) {
            // Each button gets a picture of its own, so comparing pointers later shows that it got
            // back that very picture and not a neighbour's or a copy.
            pictures[i] = std::make_shared<Picture>(2, 2);
            fakes.btnAnswer[i]->buttonPicture = pictures[i];
        }
    }
    PicturePtr pictures[3];
};

TEST_P(PendingTickTest, TheOldFeedbackEndsFirstAndTheNewVerdictGetsItsOwnTick) {
    const PendingTickRow& row = GetParam();
    Listen();
    fakes.SR->RaiseRecognitionResult(1, row.firstPhrase);
    // The first verdict's timer must still be pending, or there would be no old feedback to end.
    ASSERT_TRUE(fakes.tmrAnswer->enabled);
    row.before(*this);
    fakes.system.Post([this] { fakes.tmrAnswer->Tick(); });

    row.secondVerdict(*this);
    bool ticked = false;
    // This tick belongs to the second verdict. It can fire only if the old tick did not use up the
    // timer that the second verdict started.
    EXPECT_NO_THROW(ticked = fakes.tmrAnswer->Tick()) << Dump();

    EXPECT_TRUE(ticked) << Dump();
    EXPECT_FALSE(fakes.tmrAnswer->enabled);
    EXPECT_TRUE(fakes.Form->enabled);
    EXPECT_EQ(form.mSelectedAnswer, -1);
    for (int i = 0; i < 3; ++i) {
        // If the second verdict had saved the button's look while the first one's was still on it,
        // the tick would restore colour 65280 instead of the starting colour.
        EXPECT_EQ(fakes.btnAnswer[i]->startFontColor, kStartColor) << "button " << i;
        EXPECT_EQ(fakes.btnAnswer[i]->buttonPicture.get(), pictures[i].get()) << "button " << i;
        EXPECT_TRUE(fakes.btnAnswer[i]->clickable) << "button " << i;
    }
    EXPECT_TRUE(fakes.system.messageBoxes.empty()) << Dump();
    EXPECT_TRUE(errors.empty());
}

// Two verdicts on the same button test the saving and restoring of one look; verdicts on two
// buttons test that the first is restored although the second points elsewhere. In the checked-box
// rows a spoken verdict is followed by a clicked one.
INSTANTIATE_TEST_SUITE_P(
    Rows, PendingTickTest,
    ::testing::Values(PendingTickRow{"RightThenRightOnTheSameButton", "say 0 0", Nothing,
                                     SayTheRightAnswer},
                      PendingTickRow{"RightThenRightOnAnotherButton", "say 0 0",
                                     GoToTheNextQuestion, SayTheNextQuestionsRightAnswer},
                      PendingTickRow{"WrongThenWrongOnTheSameButton", "say 0 2", Nothing,
                                     SayTheWrongAnswerOnButton0},
                      PendingTickRow{"RightThenACheckedBoxWithTheMicrophoneOn", "say 0 0", Nothing,
                                     CheckTheRightBox},
                      PendingTickRow{"RightThenACheckedBoxWithTheMicrophoneOff", "say 0 0",
                                     SwitchTheMicrophoneOff, CheckTheRightBox}),
    [](const auto& info) { return std::string(info.param.name); });

struct FinishedRow {
    const char* name;
    std::int32_t reason;
    std::int32_t captureMode;  // the mode the capture was started in
    // The mode in force when the capture ends, which may differ from captureMode after a switch
    // was flipped.
    std::int32_t mode;
    bool srMode;
    bool ignoreNext;
    std::vector<std::string> calls;
};

class RecordingFinishedTest : public SpeechRecognitionEventsTest,
                              public ::testing::WithParamInterface<FinishedRow> {};

TEST_P(RecordingFinishedTest, EndsTheCaptureAsItsReasonAndModeSay) {
    const FinishedRow& row = GetParam();
    // Started with the microphone off, so the capture made on the next line is the one that counts
    // and has the mode the row asks for.
    StartOnSet(1, false);
    form.StartRecording(row.captureMode);
    EndCapture();
    // Overwritten after the start: the handler has to know the mode the capture began with and
    // cannot take it from this field.
    form.mSpeechMode = row.mode;
    fakes.SpeechPanel->srMode = row.srMode;
    log.Clear();

    fakes.SR->RaiseRecordingFinished(row.reason);

    std::vector<std::string> expected{"SR>RecordingFinished(0," + std::to_string(row.reason) + ")"};
    expected.insert(expected.end(), row.calls.begin(), row.calls.end());
    EXPECT_EQ(log.Entries(), expected);
    EXPECT_EQ(form.mIgnoreNextResult, row.ignoreNext);
}

// The capture's own mode decides what happens at its end, the current mode what starts next.
// Reason 3 from a mode 0 capture records again at once; from a mode 1 capture it only sets the
// flag and waits for the result to drop. Reason 0 from mode 1 stops at status 2 until the result
// arrives; from mode 0 no result will come, so playback is offered, the screen is given back, and
// with current mode 1 the next Record gets 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordingFinishedTest,
    ::testing::Values(
        FinishedRow{"NoSpeechInRecordMode",
                    3,
                    0,
                    0,
                    false,
                    false,
                    {"SR.Record(/tmp/drill/rec.wav,0)", "SpeechPanel.SrStatus=3"}},
        FinishedRow{"NoSpeechInRecognitionMode", 3, 1, 1, true, true, {}},
        FinishedRow{"NoSpeechMicrophoneOff", 3, 1, 2, true, true, {}},
        // A record-mode capture gets no result to drop, whatever the switch shows now.
        FinishedRow{"NoSpeechInARecordModeCaptureWithRecognitionOn",
                    3,
                    0,
                    1,
                    true,
                    false,
                    {"SR.Record(/tmp/drill/rec.wav,1)", "SpeechPanel.SrStatus=3"}},
        FinishedRow{"UtteranceInRecognitionModeWaitsForTheResult",
                    0,
                    1,
                    1,
                    true,
                    false,
                    {"SpeechPanel.SrStatus=2", "System.ProcessPendingMessages",
                     "SpeechPanel.AudioStopped"}},
        FinishedRow{"LongestUtteranceInRecordModeOffersPlayback",
                    1,
                    0,
                    0,
                    false,
                    false,
                    {"SpeechPanel.SrStatus=2", "System.ProcessPendingMessages",
                     "SpeechPanel.AudioStopped", "SpeechPanel.PlayBackEnabled=true",
                     "System.ProcessPendingMessages", "Form.Enabled=true", "System.MousePointer=0",
                     "SR.Record(/tmp/drill/rec.wav,0)", "SpeechPanel.SrStatus=3"}},
        FinishedRow{"UtteranceInARecordModeCaptureWithRecognitionOnGivesTheScreenBack",
                    0,
                    0,
                    1,
                    true,
                    false,
                    {"SpeechPanel.SrStatus=2", "System.ProcessPendingMessages",
                     "SpeechPanel.AudioStopped", "SpeechPanel.PlayBackEnabled=true",
                     "System.ProcessPendingMessages", "Form.Enabled=true", "System.MousePointer=0",
                     "SR.Record(/tmp/drill/rec.wav,1)", "SpeechPanel.SrStatus=3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused Record while recognition is off, then recognition switched on: the capture
// that follows is a record-mode one, and its end must not leave the screen waiting.
TEST_F(SpeechRecognitionEventsTest, AfterARefusedRecordTheNextRecordingStillGivesTheScreenBack) {
    StartOnSet(1, false);
    fakes.SpeechPanel->FlipSrMode(false);
    fakes.SR->recordResult = false;
    fakes.SpeechPanel->FlipMic(true);
    ASSERT_EQ(form.mSpeechMode, 0);
    fakes.SpeechPanel->FlipSrMode(true);
    fakes.SR->recordResult = true;
    // Record is accepted only from the line above on, so the capture asserted below comes from
    // checking the box or from its tick.
    Press("btnCheckBox2");
    ASSERT_TRUE(fakes.tmrAnswer->Tick());
    // Tests the one bit, as the state may carry others. Without a running capture the events below
    // would prove nothing.
    ASSERT_EQ(fakes.SR->state & kRecognizerCapturing, kRecognizerCapturing) << Dump();

    fakes.SR->RaiseSpeechStarted();
    EndCapture();
    // If this capture were taken for a recognition one, reason 0 would mean waiting for a result;
    // none comes here, and input would stay off.
    fakes.SR->RaiseRecordingFinished(0);

    EXPECT_TRUE(fakes.Form->enabled) << Dump();
    EXPECT_EQ(fakes.system.mousePointer, 0) << "the default pointer";
}

// After a take-down and a new start the set selection is on screen: a phrase of the last
// run's question is no answer to anything.
TEST_F(SpeechRecognitionEventsTest, AResultWithNoQuestionShownIsJudgedByNothing) {
    Listen();
    fakes.rosNav->Press("Glossary");
    form.Start();
    fakes.SpeechPanel->FlipMic(true);
    const std::size_t mark = log.Mark();
    // The phrase is that of the earlier run's right answer, so a question left over in the form
    // would be judged right and mark a button.
    fakes.SR->RaiseRecognitionResult(1, "say 0 0");
    EXPECT_TRUE(log.StartingWith("btnAnswer", mark).empty()) << Dump(mark);
    EXPECT_FALSE(fakes.tmrAnswer->enabled);
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"huh.wav"}));
}

struct PlaybackRow {
    const char* name;
    std::int32_t mode;
    std::vector<std::string> calls;
};

class PlaybackFinishedTest : public SpeechRecognitionEventsTest,
                             public ::testing::WithParamInterface<PlaybackRow> {};

TEST_P(PlaybackFinishedTest, GivesTheScreenBackAndListensAgainUnlessTheMicrophoneIsOff) {
    Listen();
    // Listen leaves mode 1; the row's mode replaces it just before the event, so the restart has
    // to follow the current mode.
    form.mSpeechMode = GetParam().mode;
    fakes.SR->RaisePlaybackFinished();
    std::vector<std::string> expected{"SR>PlaybackFinished(0,0)", "SpeechPanel.AudioStopped"};
    expected.insert(expected.end(), GetParam().calls.begin(), GetParam().calls.end());
    // Input and pointer come back after the restart. With the microphone off the row adds nothing,
    // and they follow AudioStopped directly.
    expected.insert(expected.end(), {"Form.Enabled=true", "System.MousePointer=0"});
    EXPECT_EQ(log.Entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlaybackFinishedTest,
    ::testing::Values(
        PlaybackRow{"RecordMode", 0, {"SR.Record(/tmp/drill/rec.wav,0)", "SpeechPanel.SrStatus=3"}},
        PlaybackRow{"RecognitionMode", 1, kRestartInMode1}, PlaybackRow{"MicrophoneOff", 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeechRecognitionEventsTest, TheAudioLevelGoesToTheMeterAndNothingElse) {
    Listen();
    fakes.SR->RaiseAudioLevel(42);
    // Comparing the whole log shows that the level touches neither the status nor the input.
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{"SR>AudioLevel(0,42)", "SpeechPanel.ShowAudioLevel(42)"}));
    EXPECT_FLOAT_EQ(fakes.SpeechPanel->audioLevel, 42.0f);
}

}  // namespace
}  // namespace drillbook::testing
