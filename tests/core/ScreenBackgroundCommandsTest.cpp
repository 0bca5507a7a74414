// The background panel's commands: choosing a set, judging a checked answer, the Next button,
// and the error trap that reports a failing step and goes on with the next.
#include <set>

#include <gtest/gtest.h>

#include "ScreenHarness.h"

namespace drillbook::testing {
namespace {

using fakes::FailKind;
using fakes::HasInOrder;

// Set 1: questions 0 to 2; set 2: questions 3 and 4; set 3: question 5 alone.
class ScreenBackgroundCommandsTest : public ::testing::Test, protected ScreenHarness {
  protected:
    // Questions are numbered on through the sets, so the three calls make questions 0 to 5. Only
    // question 0 gets a mixed order; in the others answer n stands on button n, which the later
    // tests rely on when they press box 1 for a right answer.
    ScreenBackgroundCommandsTest() {
        AddSet(3);
        AddSet(2);
        AddSet(1);
        module.gQuestions[0] = MakeQuestion(0, {2, 0, 1});
    }
    // In the log these states appear as numbers: 0 is Up, 1 is Down and 3 is Off.
    std::int16_t StateOf(const std::string& button) { return fakes.rosBackground->states[button]; }
};

TEST_F(ScreenBackgroundCommandsTest, ChoosingASetRunsItsStepsInOrder) {
    StartOnSet(1, true);
    const std::size_t mark = log.Mark();

    ChooseSet(2);

    // Other calls may come in between; only the order counts. Listening stops before the old
    // phrases are removed and starts again only after the new question's phrases are in, so the
    // recogniser never captures with a half-changed list.
    EXPECT_TRUE(HasInOrder(
        log,
        {"rosBackground.SetButtonState(btnSet2,1)", "rosBackground.SetButtonState(btnSet1,0)",
         "lblPrompt.Caption=", "SR.Stop(0)", "SpeechPanel.SrStatus=1", "SR.RemovePhrases()",
         "btnQues.Caption=Q3", "lblQuesNum.Caption=1", "SR.AddPhrase(say 3 0)",
         "rosBackground.SetButtonState(btnNext,0)", "SR.Record(/tmp/drill/rec.wav,1)",
         "SpeechPanel.SrStatus=3"},
        mark));
    // The set index counts from 0, so set 2 is 1. Set 1 holds questions 0 to 2, which makes 3 the
    // first question here, while the number shown to the user starts again at 1 in each set.
    EXPECT_EQ(form.mCurrentSet, 1);
    EXPECT_EQ(form.mCurrentQuestion, 3);
    EXPECT_EQ(form.mQuestionNumber, 1);
    EXPECT_EQ(form.mSelectedSetButton, "btnSet2");
    EXPECT_EQ(StateOf("btnSet2"), ButtonState::Down);
    EXPECT_EQ(StateOf("btnSet1"), ButtonState::Up);
    EXPECT_EQ(fakes.lblPrompt->caption, "");
    EXPECT_EQ(fakes.SR->phrases, (std::vector<std::string>{"say 3 0", "say 3 1", "say 3 2"}));
}

TEST_F(ScreenBackgroundCommandsTest, WithTheMicrophoneOffChoosingASetLeavesTheRecogniserAlone) {
    StartOnSet(1, false);
    ChooseSet(2);
    // StartOnSet leaves the log empty, so searching all of it covers just the choice of set 2.
    EXPECT_TRUE(log.StartingWith("SR.Stop").empty());
    EXPECT_TRUE(log.StartingWith("SR.Record").empty());
    EXPECT_TRUE(log.StartingWith("SpeechPanel.SrStatus").empty());
    // The phrases follow the question all the same: the panel is active in recognition mode.
    EXPECT_TRUE(HasInOrder(log, {"SR.RemovePhrases()", "SR.AddPhrase(say 3 0)"}));
}

TEST_F(ScreenBackgroundCommandsTest, ChoosingTheChosenSetAgainRestartsItWithItsButtonReleased) {
    StartOnSet(1, false);
    // Moves on to question 1 first; without this, finding question 0 afterwards would not prove a
    // restart.
    Press("btnNext");
    ChooseSet(1);
    EXPECT_EQ(form.mCurrentQuestion, 0);
    EXPECT_EQ(fakes.btnQues->caption, "Q0");
    // The pressed button goes down, then the button of the set chosen before is released. Here
    // both are the same button, so it ends up released although its set is the current one.
    EXPECT_TRUE(HasInOrder(log, {"rosBackground.SetButtonState(btnSet1,1)",
                                 "rosBackground.SetButtonState(btnSet1,0)"}));
    EXPECT_EQ(StateOf("btnSet1"), ButtonState::Up);
}

TEST_F(ScreenBackgroundCommandsTest, NextWalksTheSetToItsEndPrompt) {
    StartOnSet(1, true);

    Press("btnNext");
    EXPECT_EQ(fakes.btnQues->caption, "Q1");
    EXPECT_EQ(fakes.lblQuesNum->caption, "2");
    EXPECT_EQ(StateOf("btnNext"), ButtonState::Up);
    EXPECT_EQ(fakes.lblPrompt->caption, "");

    const std::size_t last = log.Mark();
    Press("btnNext");
    // The end is recognised on arriving at question 2, not on a further press: Next is switched
    // off and the prompt appears in the same step that shows the question.
    EXPECT_TRUE(HasInOrder(log,
                           {"SR.RemovePhrases()", "rosBackground.SetButtonState(btnNext,3)",
                            "lblPrompt.Caption=That was the last question", "btnQues.Caption=Q2",
                            "lblQuesNum.Caption=3"},
                           last));
    EXPECT_EQ(form.mCurrentQuestion, 2);
    EXPECT_EQ(fakes.SR->phrases, (std::vector<std::string>{"say 2 0", "say 2 1", "say 2 2"}));
    // Next replaces the phrases but neither stops nor restarts listening.
    EXPECT_TRUE(log.StartingWith("SR.Stop").empty());
    EXPECT_TRUE(log.StartingWith("SR.Record").empty());

    // The last question can be answered like any other.
    Press("btnCheckBox1");
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"right1.wav"}));
}

// Runs one set from start to end so that state left by one kind of answer would show up in the
// next: the selected answer, the spoken flag, the pressed box, the button's look and the disabled
// form.
TEST_F(ScreenBackgroundCommandsTest, ADrillThroughASetWithCheckedSpokenAndClickedAnswers) {
    const PicturePtr piece = std::make_shared<Picture>(2, 2);
    fakes.btnAnswer[1]->buttonPicture = piece;
    StartOnSet(1, true);
    // An ASSERT inside the lambda leaves only the lambda, so after a missing tick the test goes on
    // and may report more failures further down.
    auto answerTimeOver = [this] {
        ASSERT_TRUE(fakes.tmrAnswer->Tick());
        EXPECT_TRUE(fakes.Form->enabled);
        EXPECT_EQ(form.mSelectedAnswer, -1);
    };

    // Question 0 (answer 0 on button 1): checked right.
    Press("btnCheckBox2");
    answerTimeOver();
    EXPECT_EQ(StateOf("btnCheckBox2"), ButtonState::Up);
    EXPECT_EQ(fakes.btnAnswer[1]->startFontColor, kStartColor);

    // Question 1: spoken wrong (answer 1, on button 1), then checked right after all.
    Press("btnNext");
    // The recogniser's events are raised by hand in the order of a real utterance: capture over,
    // speech started, recording finished, then the result. The phrase "say 1 1" stands for
    // question 1, answer 1.
    EndCapture();
    fakes.SR->RaiseSpeechStarted();
    fakes.SR->RaiseRecordingFinished(0);
    fakes.SR->RaiseRecognitionResult(1, "say 1 1");
    EXPECT_EQ(fakes.btnAnswer[1]->buttonPicture, nullptr);
    answerTimeOver();
    EXPECT_EQ(fakes.btnAnswer[1]->buttonPicture, piece);
    EXPECT_TRUE(fakes.btnAnswer[1]->clickable);
    Press("btnCheckBox1");
    // The flag must be cleared by the checked answer. The tick after a spoken answer restores only
    // the button, so a flag left set would keep box 1 down and the form disabled.
    EXPECT_FALSE(form.mSpokenAnswer);
    answerTimeOver();
    EXPECT_EQ(StateOf("btnCheckBox1"), ButtonState::Up);

    // Question 2, the last: its sound and an answer's sound on click, then the end prompt.
    Press("btnNext");
    fakes.btnQues->Click();
    fakes.btnAnswer[2]->Click();
    EXPECT_EQ(fakes.lblPrompt->caption, "That was the last question");
    EXPECT_EQ(StateOf("btnNext"), ButtonState::Off);
    EXPECT_EQ(fakes.SR->phrases, (std::vector<std::string>{"say 2 0", "say 2 1", "say 2 2"}));
    // In order: question 0 checked right; question 1 spoken wrong, which plays the answer's own
    // sound before the verdict; question 1 checked right; then the two clicks on question 2. Only
    // the spoken answer plays two sounds.
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"right1.wav", "a1.1.wav", "wrong1.wav",
                                                    "right1.wav", "q2.wav", "a2.2.wav"}));
    EXPECT_TRUE(fakes.Form->enabled);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(fakes.system.messageBoxes.empty());
}

TEST_F(ScreenBackgroundCommandsTest, NextPastTheLastQuestionChangesNothing) {
    StartOnSet(1, true);
    Press("btnNext");
    Press("btnNext");
    const std::size_t mark = log.Mark();

    // Two presses went from question 0 to 2, the last of set 1. This third one still reaches the
    // handler, as the logged event shows, so the handler itself must stop at the set's end.
    Press("btnNext");

    EXPECT_EQ(log.Since(mark), std::vector<std::string>{"rosBackground>ButtonPress(btnNext)"});
    EXPECT_EQ(form.mCurrentQuestion, 2);
    EXPECT_EQ(form.mQuestionNumber, 3);
}

TEST_F(ScreenBackgroundCommandsTest, ASetOfOneQuestionOffersNoNextAndShowsTheEndPrompt) {
    StartOnSet(3, true);
    EXPECT_EQ(fakes.btnQues->caption, "Q5");
    // Question 5 is both first and last, so choosing the set has to make the same end check as
    // Next does.
    EXPECT_EQ(StateOf("btnNext"), ButtonState::Off);
    EXPECT_EQ(fakes.lblPrompt->caption, "That was the last question");

    const std::size_t mark = log.Mark();
    Press("btnNext");
    EXPECT_EQ(log.Since(mark), std::vector<std::string>{"rosBackground>ButtonPress(btnNext)"});
    EXPECT_EQ(form.mCurrentQuestion, 5);

    // Choosing a longer set afterwards offers Next and clears the prompt again.
    ChooseSet(2);
    EXPECT_EQ(StateOf("btnNext"), ButtonState::Up);
    EXPECT_EQ(fakes.lblPrompt->caption, "");
}

// One press of a check box: the box, the question's answer texts by answer number (not by button),
// and the verdict expected.
struct JudgeRow {
    const char* name;
    const char* box;
    std::vector<std::string> answers;  // answer 0 is the right one
    bool right;
};

class CheckBoxJudgeTest : public ScreenBackgroundCommandsTest,
                          public ::testing::WithParamInterface<JudgeRow> {};

// Question 0 shows answer 2 on button 0, answer 0 on button 1 and answer 1 on button 2.
TEST_P(CheckBoxJudgeTest, JudgesTheTextOnTheButtonBesideTheBoxExactly) {
    const JudgeRow& row = GetParam();
    // The texts are replaced before the set is chosen, so question 0 is already shown with them.
    module.gQuestions[0].Answers = row.answers;
    StartOnSet(1, false);

    Press(row.box);

    EXPECT_EQ(form.mAnswerRight, row.right);
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({row.right ? "right1.wav" : "wrong1.wav"}));
    EXPECT_EQ(form.mCheckedBox, row.box);
    // "btnCheckBox" has 11 characters, so index 11 is the digit: for btnCheckBox3, '3' - '1' gives
    // button 2.
    EXPECT_EQ(form.mSelectedAnswer, row.box[11] - '1');
    EXPECT_FALSE(form.mSpokenAnswer);
    // The timer has not ticked yet, so the box is still down.
    EXPECT_EQ(StateOf(row.box), ButtonState::Down);
}

// The verdict depends on the text, not on the answer's number. In the last row box 3 stands beside
// answer 1, whose text "yes" equals that of answer 0, so it counts as right. Letter case and a
// trailing blank make a text different.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckBoxJudgeTest,
    ::testing::Values(
        JudgeRow{"BesideTheRightAnswer", "btnCheckBox2", {"yes", "no", "maybe"}, true},
        JudgeRow{"BesideAWrongAnswer", "btnCheckBox1", {"yes", "no", "maybe"}, false},
        JudgeRow{"OtherLetterCase", "btnCheckBox1", {"yes", "no", "Yes"}, false},
        JudgeRow{"TrailingBlank", "btnCheckBox3", {"yes", "yes ", "no"}, false},
        JudgeRow{"SameTextAsTheRightAnswer", "btnCheckBox3", {"yes", "yes", "no"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenBackgroundCommandsTest, ACheckedBoxStopsListeningLetsMessagesRunThenFeedsBack) {
    StartOnSet(1, true);
    bool enabledWhileMessagesRan = false;
    // The posted callback runs when the form lets pending messages run, and notes whether input
    // was still enabled at that moment. The flag starts as false, so a callback that never ran
    // would fail the test as well.
    fakes.system.Post([&] { enabledWhileMessagesRan = fakes.Form->enabled; });

    Press("btnCheckBox2");

    EXPECT_TRUE(HasInOrder(log, {"rosBackground.SetButtonState(btnCheckBox2,1)", "SR.Stop(0)",
                                 "SpeechPanel.SrStatus=1", "System.ProcessPendingMessages",
                                 "btnAnswer(1).StartFontColor=65280", "tmrAnswer.Enabled=true",
                                 "Form.Enabled=false", "mmAudio.Command=Play"}))
        << Dump();
    // Input is disabled only by the feedback, after the messages have run.
    EXPECT_TRUE(enabledWhileMessagesRan);
    // A checked answer plays only the feedback sound; listening stays stopped until the tick.
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"right1.wav"}));
    EXPECT_TRUE(log.StartingWith("SR.Record").empty());
}

TEST_F(ScreenBackgroundCommandsTest, TheFeedbackSoundIsTheStemTheDrawnNumberAndWav) {
    module.gMaxAudFeedback = 3;
    StartOnSet(1, false);
    std::set<std::string> heard;
    // Odd turns are right and even turns wrong, 60 of each. With uniform draws from three numbers,
    // the chance that any of the six sounds is missed is below one in a billion.
    for (int i = 0; i < 120; ++i) {
        Press(i % 2 ? "btnCheckBox2" : "btnCheckBox1");
        // Each feedback is undone before the next press, so every turn starts from restored
        // buttons.
        ASSERT_TRUE(fakes.tmrAnswer->Tick());
    }
    for (const std::string& path : fakes.mmAudio->played) heard.insert(path);
    const std::vector<std::string> all = InAudioFolder(
        {"right1.wav", "right2.wav", "right3.wav", "wrong1.wav", "wrong2.wav", "wrong3.wav"});
    // Comparing whole sets also rules out names that should not occur, such as a number 0 or 4.
    EXPECT_EQ(heard, std::set<std::string>(all.begin(), all.end()));
}

TEST_F(ScreenBackgroundCommandsTest, ABoxWithoutAnAnswerButtonIsReportedAndDoesNothingMore) {
    StartOnSet(1, true);
    for (const char* box : {"btnCheckBox4", "btnCheckBox5"}) {
        SCOPED_TRACE(box);
        // Cleared on each turn, so that the second box is checked for exactly one report of its
        // own.
        fakes.system.messageBoxes.clear();
        const std::size_t mark = log.Mark();

        Press(box);

        EXPECT_EQ(fakes.system.messageBoxes,
                  (std::vector<std::pair<std::string, std::string>>{{"Invalid subscript.", ""}}));
        // The box's own steps run; the judging fails and nothing follows the report.
        EXPECT_EQ(log.Since(mark),
                  (std::vector<std::string>{
                      "rosBackground>ButtonPress(" + std::string(box) + ")",
                      "rosBackground.SetButtonState(" + std::string(box) + ",1)", "SR.Stop(0)",
                      "SpeechPanel.SrStatus=1", "System.ProcessPendingMessages",
                      "System.MessageBox(Invalid subscript.,)"}));
        EXPECT_TRUE(fakes.mmAudio->played.empty());
        // Judging fails before the feedback begins, so the form was never disabled and no timer is
        // needed to enable it again.
        EXPECT_TRUE(fakes.Form->enabled);
        EXPECT_FALSE(fakes.tmrAnswer->enabled);
        // A bad subscript is shown in a message box only; it does not go through NotifyError,
        // which fills this list.
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(ScreenBackgroundCommandsTest, ASetThatTheScriptDoesNotDefineShowsInvalidSubscriptAndGoesOn) {
    StartOnSet(1, false);
    const std::size_t mark = log.Mark();

    ChooseSet(4);

    // The lookup of the set's first question fails, so the current question stays 0 and the later
    // steps show it again. Each step is trapped on its own, which is why Next is still offered.
    EXPECT_TRUE(HasInOrder(log,
                           {"System.MessageBox(Invalid subscript.,)", "btnQues.Caption=Q0",
                            "rosBackground.SetButtonState(btnNext,0)"},
                           mark));
    EXPECT_EQ(form.mCurrentQuestion, 0);
    // The pressed button is remembered even though its set does not exist, so the next choice can
    // release it.
    EXPECT_EQ(form.mSelectedSetButton, "btnSet4");
    // Its Next cannot find the set's end: reported, and nothing moves.
    const std::size_t next = log.Mark();
    Press("btnNext");
    EXPECT_EQ(log.Since(next),
              (std::vector<std::string>{"rosBackground>ButtonPress(btnNext)",
                                        "System.MessageBox(Invalid subscript.,)"}));
}

TEST_F(ScreenBackgroundCommandsTest, AnyOtherFailureIsNotifiedWithCode13AndTheNextStepRuns) {
    StartOnSet(1, false);
    fakes.lblPrompt->FailOn("Caption", FailKind::Failure, 1);

    ChooseSet(2);

    ASSERT_EQ(errors.size(), 1u);
    // The text handed on is the failure's own message; the code is 13.
    EXPECT_EQ(errors[0], std::make_pair(13, std::string("lblPrompt.Caption failed")));
    // The failed caption is in the log because the attempt is recorded before it fails. The report
    // comes at once, before the question is shown.
    EXPECT_TRUE(HasInOrder(
        log, {"lblPrompt.Caption=", "frmDrillbook>NotifyError(13,lblPrompt.Caption failed)",
              "btnQues.Caption=Q3", "rosBackground.SetButtonState(btnNext,0)"}));
    // The counterpart of the invalid subscript: this kind of failure is notified and opens no
    // message box.
    EXPECT_TRUE(fakes.system.messageBoxes.empty());
}

TEST_F(ScreenBackgroundCommandsTest, AFailingFeedbackStillPlaysTheSound) {
    StartOnSet(1, false);
    // Starting the timer comes in the middle of the feedback, after the button's look has changed.
    // The sound is a separate step and so is not lost with the rest of the feedback.
    fakes.tmrAnswer->FailOn("Enabled", FailKind::Failure, 1);
    Press("btnCheckBox2");
    EXPECT_EQ(
        errors,
        (std::vector<std::pair<std::int32_t, std::string>>{{13, "tmrAnswer.Enabled failed"}}));
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"right1.wav"}));
}

TEST_F(ScreenBackgroundCommandsTest, OtherNamesDoNothing) {
    StartOnSet(1, true);
    // Near misses of real names: wrong letter case, a set number out of range, a box without its
    // digit, and an unrelated name. Unlike btnSet4 above, which is accepted though undefined,
    // btnSet0 and btnSet6 do not count as set buttons.
    for (const char* name : {"btnset1", "btnSet6", "btnSet0", "btnCheckBox", "btnNEXT", "Help"}) {
        const std::size_t mark = log.Mark();
        Press(name);
        // The single entry is the press event itself, so the handler made no logged call and
        // reported no error.
        EXPECT_EQ(log.Since(mark).size(), 1u) << name << "\n" << Dump(mark);
    }
}

}  // namespace
}  // namespace drillbook::testing
