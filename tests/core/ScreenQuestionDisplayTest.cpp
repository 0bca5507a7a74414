// The question on screen: its text, its number, the shuffled answers, the recogniser's phrases
// and the first display's reveal of the question area.
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "support/Errors.h"

namespace drillbook::testing {
namespace {

using fakes::HasInOrder;

class ScreenQuestionDisplayTest : public ::testing::Test, protected ScreenHarness {
  protected:
    // Starting the screen clears the log but chooses no set, so the tests set the current question
    // and its number by hand and call DisplayQASet alone. Question 0 gets the order {2, 0, 1}:
    // button 0 shows answer 2, button 1 answer 0, button 2 answer 1. Question 1 keeps the plain
    // order.
    ScreenQuestionDisplayTest() {
        AddSet(2);
        module.gQuestions[0] = MakeQuestion(0, {2, 0, 1});
        StartScreen();
        form.mCurrentQuestion = 0;
        form.mQuestionNumber = 1;
    }
};

// Entries that only the first display after a start adds. The last one also needs a recogniser
// connection.
const std::vector<std::string> kRevealInOrder = {
    "rosBackground.SetButtonState(btnCheckBox1,0)",
    "rosBackground.SetButtonState(btnCheckBox2,0)",
    "rosBackground.SetButtonState(btnCheckBox3,0)",
    "btnQues.Visible=true",
    "btnQues.Clickable=true",
    "lblQuesNum.Visible=true",
    "rosBackground.SetButtonState(btnNext,0)",
    "btnAnswer(0).Visible=true",
    "btnAnswer(0).Clickable=true",
    "btnAnswer(1).Visible=true",
    "btnAnswer(1).Clickable=true",
    "btnAnswer(2).Visible=true",
    "btnAnswer(2).Clickable=true",
    "SpeechPanel.RecModeButEnabled=true",
};

TEST_F(ScreenQuestionDisplayTest, FirstDisplayShowsTheShuffledAnswersAndRevealsTheQuestionArea) {
    form.DisplayQASet();

    // Caption and phrase alternate button by button and share the shuffled index, so the phrases
    // reach the recogniser in the order of the buttons.
    std::vector<std::string> expected = {"btnQues.Caption=Q0",        "lblQuesNum.Caption=1",
                                         "btnAnswer(0).Caption=A0.2", "SR.AddPhrase(say 0 2)",
                                         "btnAnswer(1).Caption=A0.0", "SR.AddPhrase(say 0 0)",
                                         "btnAnswer(2).Caption=A0.1", "SR.AddPhrase(say 0 1)"};
    expected.insert(expected.end(), kRevealInOrder.begin(), kRevealInOrder.end());
    EXPECT_EQ(log.Entries(), expected) << Dump();
    EXPECT_FALSE(form.mFirstDisplay);
}

TEST_F(ScreenQuestionDisplayTest, LaterDisplaysChangeOnlyTextsAndPhrases) {
    form.DisplayQASet();
    fakes.btnAnswer[1]->clickable = false;  // a wrong answer being shown
    log.Clear();
    form.mCurrentQuestion = 1;
    // Number 12 with question index 1 shows that the label takes mQuestionNumber and is not
    // derived from the index.
    form.mQuestionNumber = 12;

    form.DisplayQASet();

    // No SR.RemovePhrases is expected: the display only adds, and taking away the phrases of the
    // question before is not part of it.
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{"btnQues.Caption=Q1", "lblQuesNum.Caption=12",
                                        "btnAnswer(0).Caption=A1.0", "SR.AddPhrase(say 1 0)",
                                        "btnAnswer(1).Caption=A1.1", "SR.AddPhrase(say 1 1)",
                                        "btnAnswer(2).Caption=A1.2", "SR.AddPhrase(say 1 2)"}))
        << Dump();
    EXPECT_FALSE(fakes.btnAnswer[1]->clickable);
}

struct PhraseRow {
    const char* name;
    bool srActive;
    bool srMode;
    std::vector<std::string> phrases;
};

class PhraseTest : public ScreenQuestionDisplayTest,
                   public ::testing::WithParamInterface<PhraseRow> {};

TEST_P(PhraseTest, PhrasesGoToTheRecogniserOnlyWithThePanelActiveAndInRecognitionMode) {
    // The flags are set after the start, since the preparation of the panel writes SrMode itself.
    fakes.SpeechPanel->srActive = GetParam().srActive;
    fakes.SpeechPanel->srMode = GetParam().srMode;
    form.DisplayQASet();
    EXPECT_EQ(fakes.SR->phrases, GetParam().phrases);
    EXPECT_TRUE(fakes.btnAnswer[2]->visible);
}

INSTANTIATE_TEST_SUITE_P(Rows, PhraseTest,
                         ::testing::Values(PhraseRow{"ActiveInRecognitionMode",
                                                     true,
                                                     true,
                                                     {"say 0 2", "say 0 0", "say 0 1"}},
                                           PhraseRow{"NotActive", false, true, {}},
                                           PhraseRow{"RecordMode", true, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenQuestionDisplayTest, ARefusedConnectionLeavesTheRecordModeSwitchAsConfigured) {
    form.mSrConnected = false;
    form.DisplayQASet();
    EXPECT_FALSE(log.Contains("SpeechPanel.RecModeButEnabled=true"));
    EXPECT_TRUE(log.Contains("btnAnswer(2).Clickable=true"));
}

TEST_F(ScreenQuestionDisplayTest, AMissingSpeechStringGivesNoPhraseAndTheDisplayGoesOn) {
    // Buttons 0 and 2 ask for speech strings 2 and 1, which are gone; only button 1, with answer
    // 0, still has one. The captions and the reveal do not depend on the phrases.
    module.gQuestions[0].SrStrings.resize(1);  // only the right answer's

    form.DisplayQASet();

    EXPECT_EQ(fakes.SR->phrases, std::vector<std::string>{"say 0 0"});
    EXPECT_EQ(fakes.btnAnswer[2]->caption, "A0.1");
    EXPECT_TRUE(HasInOrder(log, kRevealInOrder)) << Dump();
}

TEST_F(ScreenQuestionDisplayTest, FewerAnswersThanButtonsFillWhatExistsAndStopsBeforeTheReveal) {
    // The plain order puts the missing answer 2 on the last button. Buttons 0 and 1 are filled
    // before the exception leaves DisplayQASet, and as the reveal is not reached, mFirstDisplay
    // stays true.
    module.gQuestions[0] = MakeQuestion(0, {0, 1, 2});
    module.gQuestions[0].Answers.resize(2);

    EXPECT_THROW(form.DisplayQASet(), SubscriptError);

    EXPECT_EQ(fakes.btnAnswer[1]->caption, "A0.1");
    EXPECT_FALSE(log.Contains("btnAnswer(2).Caption=A0.2"));
    EXPECT_FALSE(log.Contains("btnQues.Visible=true"));
    EXPECT_TRUE(form.mFirstDisplay);
}

}  // namespace
}  // namespace drillbook::testing
