// Clicks on the question and answer buttons, which play their sounds, and the feedback of a
// judged answer: shown by DoFeedBack, undone by the answer timer's tick.
#include <cmath>
#include <string>
#include <vector>

#include "screen/ListAccess.h"
#include "screen/frmDrillbook.h"

namespace drillbook {
namespace {

// The sound of the answer that answer button `button` shows. A button with no answer of the
// question behind it (a question with fewer answers than buttons leaves the last ones showing
// the previous question's captions) or no question at all has nothing to play, like an answer
// without a sound file.
std::string ShownAnswerSound(const std::vector<QuestionRecord>& questions, std::int16_t question,
                             std::int16_t button) {
    const QuestionRecord* q = ElementOrNull(questions, question);
    const std::int16_t* answer = q ? ElementOrNull(q->AnswerOrder, button) : nullptr;
    return answer ? EntryOrEmpty(q->AnswerAudio, *answer) : std::string();
}

}  // namespace

void frmDrillbook::btnAnswer_Click(std::int16_t Index) {
    FormControls& c = Controls();
    // Stops only a running capture, and before the screen is disabled.
    if (mSpeechMode != 2 && (c.SR->State() & kRecognizerCapturing) != 0) {
        c.SR->Stop(0);
        c.SpeechPanel->SetSrStatus(1);
        System().ProcessPendingMessages();
        c.SpeechPanel->SetFeedbackText("");
    }
    c.Form->SetEnabled(false);
    System().SetMousePointer(MousePointer::Hourglass);

    PlayAudio(ShownAnswerSound(module_.gQuestions, mCurrentQuestion, Index));

    if (mSpeechMode != 2) StartRecording(mSpeechMode);
    System().ProcessPendingMessages();
    c.Form->SetEnabled(true);
    c.btnAnswer(Index).SetClickable(true);
    System().SetMousePointer(MousePointer::Default);
}

void frmDrillbook::btnQues_Click() {
    FormControls& c = Controls();
    // Disables the screen first, then stops listening whether or not it is capturing.
    c.Form->SetEnabled(false);
    System().SetMousePointer(MousePointer::Hourglass);
    if (mSpeechMode != 2) {
        c.SR->Stop(0);
        c.SpeechPanel->SetSrStatus(1);
        System().ProcessPendingMessages();
        c.SpeechPanel->SetFeedbackText("");
    }

    // With no question on screen (a set without questions) there is nothing to play.
    const QuestionRecord* q = ElementOrNull(module_.gQuestions, mCurrentQuestion);
    PlayAudio(q ? q->Audio : std::string());

    if (mSpeechMode != 2) StartRecording(mSpeechMode);
    System().ProcessPendingMessages();
    c.Form->SetEnabled(true);
    c.btnQues->SetClickable(true);
    System().SetMousePointer(MousePointer::Default);
}

void frmDrillbook::DoFeedBack() {
    FormControls& c = Controls();
    ChoiceButton& button = c.btnAnswer(mSelectedAnswer);
    button.ShowVerdict(mAnswerRight ? Verdict::Right : Verdict::Wrong);
    if (mAnswerRight) {
        button.SetStartFontColor(module_.gAnswerRightColor);
        System().ProcessPendingMessages();
    } else {
        // Without its picture the button shows its wrong-answer colour; the picture object is
        // kept to be given back by the timer.
        mSavedPicture = button.ButtonPicture();
        button.SetButtonPicture(nullptr);
        button.SetClickable(false);
    }
    c.tmrAnswer->SetEnabled(true);
    c.Form->SetEnabled(false);
}

void frmDrillbook::tmrAnswer_Timer() {
    FormControls& c = Controls();
    c.tmrAnswer->SetEnabled(false);
    ChoiceButton& button = c.btnAnswer(mSelectedAnswer);
    button.ShowVerdict(Verdict::None);
    if (mAnswerRight) {
        button.SetStartFontColor(mStartFontColor);
    } else {
        button.SetButtonPicture(mSavedPicture);
        button.SetClickable(true);
    }
    System().ProcessPendingMessages();
    // A spoken answer checked no box; the recognition handler restarts listening and gives the
    // input back itself.
    if (!mSpokenAnswer) {
        c.rosBackground->SetButtonState(mCheckedBox, ButtonState::Up, true);
        if (mSpeechMode != 2) StartRecording(mSpeechMode);
        c.Form->SetEnabled(true);
    }
    mSelectedAnswer = -1;
}

void frmDrillbook::FinishPendingFeedback() {
    // A tick left pending would otherwise run inside the new verdict's message processing and
    // undo that verdict's looks and selection instead of its own.
    if (Controls().tmrAnswer->Enabled()) tmrAnswer_Timer();
}

std::int16_t frmDrillbook::RandomNum() {
    const double r = module_.gRandom.Unit();
    return static_cast<std::int16_t>(std::floor(r * module_.gMaxAudFeedback + 1.0));
}

}  // namespace drillbook
