// The question on screen: its text, its number within the set and its shuffled answers.
#include <string>

#include "screen/ListAccess.h"
#include "screen/frmDrillbook.h"

namespace drillbook {

const QuestionRecord* frmDrillbook::ShownQuestion() const {
    return mFirstDisplay ? nullptr : ElementOrNull(module_.gQuestions, mCurrentQuestion);
}

void frmDrillbook::DisplayQASet() {
    FormControls& c = Controls();
    const QuestionRecord& q = Element(module_.gQuestions, mCurrentQuestion);

    c.btnQues->SetCaption(q.Text);
    c.lblQuesNum->SetCaption(std::to_string(mQuestionNumber));

    for (std::int16_t i = 0; i < c.btnAnswer.Count(); ++i) {
        const std::int16_t k = Element(q.AnswerOrder, i);
        c.btnAnswer(i).SetCaption(Element(q.Answers, k));
        // The recogniser hears the phrases of the answers in button order. An answer without
        // a speech string gives no phrase.
        if (c.SpeechPanel->SrActive() && c.SpeechPanel->SrMode()) {
            const std::string phrase = EntryOrEmpty(q.SrStrings, k);
            if (!phrase.empty()) c.SR->AddPhrase(phrase);
        }
    }

    if (!mFirstDisplay) return;

    // The first display of a run reveals the question area.
    for (const char* box : {"btnCheckBox1", "btnCheckBox2", "btnCheckBox3"}) {
        c.rosBackground->SetButtonState(box, ButtonState::Up, true);
    }
    c.btnQues->SetVisible(true);
    c.btnQues->SetClickable(true);
    c.lblQuesNum->SetVisible(true);
    c.rosBackground->SetButtonState("btnNext", ButtonState::Up, true);
    for (std::int16_t i = 0; i < c.btnAnswer.Count(); ++i) {
        c.btnAnswer(i).SetVisible(true);
        c.btnAnswer(i).SetClickable(true);
    }
    if (mSrConnected) c.SpeechPanel->SetRecModeButEnabled(true);
    mFirstDisplay = false;
}

}  // namespace drillbook
