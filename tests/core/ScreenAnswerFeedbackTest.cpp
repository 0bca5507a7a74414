// Clicks on the question and answer buttons, the look of a judged answer, the answer timer
// that undoes it, and the draw of the feedback sound's number.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "ChiSquare.h"
#include "ScreenHarness.h"

namespace drillbook::testing {
namespace {

using fakes::HasInOrder;

// Question 0 shows answer 2 on button 0, answer 0 (the right one) on button 1, answer 1 on
// button 2.
class ScreenAnswerFeedbackTest : public ::testing::Test, protected ScreenHarness {
  protected:
    ScreenAnswerFeedbackTest() {
        AddSet(2);
        module.gQuestions[0] = MakeQuestion(0, {2, 0, 1});
    }
};

struct FeedbackRow {
    const char* name;
    const char* box;
    std::vector<std::string> shown;     // from the feedback to the sound
    std::vector<std::string> restored;  // by the timer's tick
};

class CheckedAnswerTest : public ScreenAnswerFeedbackTest,
                          public ::testing::WithParamInterface<FeedbackRow> {
  protected:
    CheckedAnswerTest() {
        for (int i = 0; i < 3; ++i) {
            pictures[i] = std::make_shared<Picture>(2, 2);
            log.Name(pictures[i].get(), "piece" + std::to_string(i));
            fakes.btnAnswer[i]->buttonPicture = pictures[i];
        }
        // The colour given back is the first button's start colour, whatever this one had.
        fakes.btnAnswer[1]->startFontColor = 0x333333u;
    }
    PicturePtr pictures[3];
};

TEST_P(CheckedAnswerTest, ShowsTheVerdictDuringTheSoundAndTheTickUndoesIt) {
    const FeedbackRow& row = GetParam();
    StartOnSet(1, true);

    Press(row.box);
    // The box's own steps end with the messages let run (the microphone is on).
    const auto judged = log.Find("System.ProcessPendingMessages");
    ASSERT_TRUE(judged.has_value()) << Dump();
    std::vector<std::string> feedback;
    for (const std::string& entry : log.Since(*judged + 1)) {
        if (entry.starts_with("mmAudio.Command=Play")) break;
        if (!entry.starts_with("mmAudio.")) feedback.push_back(entry);
    }
    EXPECT_EQ(feedback, row.shown) << Dump();
    EXPECT_FALSE(fakes.Form->enabled);

    const std::size_t tick = log.Mark();
    ASSERT_TRUE(fakes.tmrAnswer->Tick());
    std::vector<std::string> expected{"tmrAnswer>Timer"};
    expected.insert(expected.end(), row.restored.begin(), row.restored.end());
    EXPECT_EQ(log.Since(tick), expected) << Dump(tick);
    EXPECT_EQ(form.mSelectedAnswer, -1);
    EXPECT_FALSE(fakes.tmrAnswer->Tick());  // one tick per feedback
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckedAnswerTest,
    ::testing::Values(
        FeedbackRow{
            "Right",
            "btnCheckBox2",
            {"btnAnswer(1).StartFontColor=65280", "System.ProcessPendingMessages",
             "tmrAnswer.Enabled=true", "Form.Enabled=false"},
            {"tmrAnswer.Enabled=false", "btnAnswer(1).StartFontColor=128",
             "System.ProcessPendingMessages", "rosBackground.SetButtonState(btnCheckBox2,0)",
             "SR.Record(/tmp/drill/rec.wav,1)", "SpeechPanel.SrStatus=3", "Form.Enabled=true"}},
        FeedbackRow{
            "Wrong",
            "btnCheckBox3",
            {"btnAnswer(2).ButtonPicture=none", "btnAnswer(2).Clickable=false",
             "tmrAnswer.Enabled=true", "Form.Enabled=false"},
            {"tmrAnswer.Enabled=false", "btnAnswer(2).ButtonPicture=piece2",
             "btnAnswer(2).Clickable=true", "System.ProcessPendingMessages",
             "rosBackground.SetButtonState(btnCheckBox3,0)", "SR.Record(/tmp/drill/rec.wav,1)",
             "SpeechPanel.SrStatus=3", "Form.Enabled=true"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckedAnswerTest, TheTickGivesBackTheVeryPictureObject) {
    StartOnSet(1, false);
    Press("btnCheckBox1");
    EXPECT_EQ(fakes.btnAnswer[0]->buttonPicture, nullptr);
    ASSERT_TRUE(fakes.tmrAnswer->Tick());
    EXPECT_EQ(fakes.btnAnswer[0]->buttonPicture.get(), pictures[0].get());
    // With the microphone off the tick does not restart listening.
    EXPECT_TRUE(log.StartingWith("SR.").empty());
    EXPECT_TRUE(fakes.Form->enabled);
}

TEST_F(ScreenAnswerFeedbackTest, TheTickAfterASpokenAnswerRestoresOnlyTheButton) {
    StartOnSet(1, true);
    form.mSelectedAnswer = 1;
    form.mAnswerRight = true;
    form.mSpokenAnswer = true;
    form.DoFeedBack();
    const std::size_t tick = log.Mark();

    ASSERT_TRUE(fakes.tmrAnswer->Tick());

    EXPECT_EQ(log.Since(tick),
              (std::vector<std::string>{"tmrAnswer>Timer", "tmrAnswer.Enabled=false",
                                        "btnAnswer(1).StartFontColor=128",
                                        "System.ProcessPendingMessages"}));
    EXPECT_EQ(form.mSelectedAnswer, -1);
    EXPECT_FALSE(fakes.Form->enabled);
}

struct ClickRow {
    const char* name;
    bool question;  // the question button, else answer button 1
    bool micOn;
    bool capturing;  // the recogniser captures when the click comes
    std::vector<std::string> calls;
    // What happens after set 1 is chosen and before the click; nothing when null.
    void (*before)(ScreenHarness&) = nullptr;
};

// Next shows question 1, which has one answer only: button 1 keeps question 0's caption and
// stays clickable, with no answer of question 1 behind it.
void ShowAQuestionWithOneAnswer(ScreenHarness& h) {
    h.module.gQuestions[1] = MakeQuestion(1, {0});
    h.Press("btnNext");
    h.log.Clear();
}

// Set 2 has no questions: choosing it leaves question 0's texts on the buttons with no question
// behind them.
void ChooseASetWithoutQuestions(ScreenHarness& h) {
    h.AddSet(0);
    h.ChooseSet(2);
    h.log.Clear();
}

class ClickTest : public ScreenAnswerFeedbackTest,
                  public ::testing::WithParamInterface<ClickRow> {};

TEST_P(ClickTest, PlaysTheSoundWithInputDisabledAndTheHourglassShown) {
    const ClickRow& row = GetParam();
    StartOnSet(1, row.micOn);
    if (row.before) row.before(*this);
    if (!row.capturing) EndCapture();

    if (row.question) {
        fakes.btnQues->Click();
    } else {
        fakes.btnAnswer[1]->Click();
    }

    // Everything but the playback's own commands, which the audio tests check.
    std::vector<std::string> calls;
    for (const std::string& entry : log.Entries()) {
        if (!entry.starts_with("mmAudio.") || entry.starts_with("mmAudio.FileName")) {
            calls.push_back(entry);
        }
    }
    EXPECT_EQ(calls, row.calls) << Dump();
}

const std::vector<std::string> kRestart = {"SR.Record(/tmp/drill/rec.wav,1)",
                                           "SpeechPanel.SrStatus=3"};

INSTANTIATE_TEST_SUITE_P(
    Rows, ClickTest,
    ::testing::Values(
        // Clicking button 1 plays the sound of answer 0, which it shows.
        ClickRow{"AnswerWhileCapturing", false, true, true,
                 Join({{"btnAnswer(1)>Click", "SR.Stop(0)", "SpeechPanel.SrStatus=1",
                        "System.ProcessPendingMessages",
                        "SpeechPanel.FeedbackText=", "Form.Enabled=false", "System.MousePointer=11",
                        "mmAudio.FileName=/lesson/audio/a0.0.wav"},
                       kRestart,
                       {"System.ProcessPendingMessages", "Form.Enabled=true",
                        "btnAnswer(1).Clickable=true", "System.MousePointer=0"}})},
        ClickRow{"AnswerNotCapturing", false, true, false,
                 Join({{"btnAnswer(1)>Click", "Form.Enabled=false", "System.MousePointer=11",
                        "mmAudio.FileName=/lesson/audio/a0.0.wav"},
                       kRestart,
                       {"System.ProcessPendingMessages", "Form.Enabled=true",
                        "btnAnswer(1).Clickable=true", "System.MousePointer=0"}})},
        ClickRow{"AnswerMicrophoneOff",
                 false,
                 false,
                 false,
                 {"btnAnswer(1)>Click", "Form.Enabled=false", "System.MousePointer=11",
                  "mmAudio.FileName=/lesson/audio/a0.0.wav", "System.ProcessPendingMessages",
                  "Form.Enabled=true", "btnAnswer(1).Clickable=true", "System.MousePointer=0"}},
        ClickRow{"QuestionStopsEvenWhenNotCapturing", true, true, false,
                 Join({{"btnQues>Click", "Form.Enabled=false", "System.MousePointer=11",
                        "SR.Stop(0)", "SpeechPanel.SrStatus=1", "System.ProcessPendingMessages",
                        "SpeechPanel.FeedbackText=", "mmAudio.FileName=/lesson/audio/q0.wav"},
                       kRestart,
                       {"System.ProcessPendingMessages", "Form.Enabled=true",
                        "btnQues.Clickable=true", "System.MousePointer=0"}})},
        ClickRow{"QuestionMicrophoneOff",
                 true,
                 false,
                 false,
                 {"btnQues>Click", "Form.Enabled=false", "System.MousePointer=11",
                  "mmAudio.FileName=/lesson/audio/q0.wav", "System.ProcessPendingMessages",
                  "Form.Enabled=true", "btnQues.Clickable=true", "System.MousePointer=0"}},
        // A button with nothing behind it plays nothing; the handler still gives the screen
        // back, so it is not left disabled under the hourglass.
        ClickRow{"AnswerButtonWithNoAnswerOfTheQuestionBehindIt", false, true, false,
                 Join({{"btnAnswer(1)>Click", "Form.Enabled=false", "System.MousePointer=11"},
                       kRestart,
                       {"System.ProcessPendingMessages", "Form.Enabled=true",
                        "btnAnswer(1).Clickable=true", "System.MousePointer=0"}}),
                 ShowAQuestionWithOneAnswer},
        ClickRow{"AnswerButtonWithNoQuestionBehindIt", false, true, true,
                 Join({{"btnAnswer(1)>Click", "SR.Stop(0)", "SpeechPanel.SrStatus=1",
                        "System.ProcessPendingMessages", "SpeechPanel.FeedbackText=",
                        "Form.Enabled=false", "System.MousePointer=11"},
                       kRestart,
                       {"System.ProcessPendingMessages", "Form.Enabled=true",
                        "btnAnswer(1).Clickable=true", "System.MousePointer=0"}}),
                 ChooseASetWithoutQuestions},
        ClickRow{"QuestionButtonWithNoQuestionBehindIt", true, true, false,
                 Join({{"btnQues>Click", "Form.Enabled=false", "System.MousePointer=11",
                        "SR.Stop(0)", "SpeechPanel.SrStatus=1", "System.ProcessPendingMessages",
                        "SpeechPanel.FeedbackText="},
                       kRestart,
                       {"System.ProcessPendingMessages", "Form.Enabled=true",
                        "btnQues.Clickable=true", "System.MousePointer=0"}}),
                 ChooseASetWithoutQuestions}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenAnswerFeedbackTest, AnAnswerWithoutASoundFilePlaysNothingAndGivesTheScreenBack) {
    module.gQuestions[0].AnswerAudio.resize(1);  // answer 0 only; button 0 shows answer 2
    StartOnSet(1, false);

    fakes.btnAnswer[0]->Click();

    EXPECT_TRUE(log.StartingWith("mmAudio.").empty());
    EXPECT_TRUE(HasInOrder(log, {"Form.Enabled=false", "Form.Enabled=true",
                                 "btnAnswer(0).Clickable=true", "System.MousePointer=0"}));
}

// Which feedback sound plays: each number equally often, and one draw tells nothing about
// the next (the draws come microseconds apart when answers follow each other).
TEST_F(ScreenAnswerFeedbackTest, RandomNumIsUniformAndIndependentAcrossConsecutiveCalls) {
    module.gMaxAudFeedback = 3;
    module.gRandom.Seed(31);
    std::vector<long> counts(3, 0);
    std::vector<std::vector<long>> pairs(3, std::vector<long>(3, 0));
    int previous = 0;
    for (int i = 0; i < 9000; ++i) {
        const int n = form.RandomNum();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        ++counts[n - 1];
        if (previous != 0) ++pairs[previous - 1][n - 1];
        previous = n;
    }
    EXPECT_TRUE(statistics::FitsUniform(counts));
    EXPECT_TRUE(statistics::FitsIndependence(pairs));
}

struct RandomRow {
    const char* name;
    std::int16_t maximum;
    std::set<std::int16_t> drawn;
};

class RandomNumTest : public ScreenAnswerFeedbackTest,
                      public ::testing::WithParamInterface<RandomRow> {};

TEST_P(RandomNumTest, DrawsEveryNumberFromOneToTheMaximum) {
    module.gMaxAudFeedback = GetParam().maximum;
    std::set<std::int16_t> drawn;
    for (int i = 0; i < 300; ++i) drawn.insert(form.RandomNum());
    EXPECT_EQ(drawn, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Rows, RandomNumTest,
                         ::testing::Values(RandomRow{"None", 0, {1}}, RandomRow{"One", 1, {1}},
                                           RandomRow{"Three", 3, {1, 2, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::testing
