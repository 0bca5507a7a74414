// The background panel's commands: choosing a set, judging a checked answer and moving to the
// next question. Every step runs under the handler's error trap, which reports a failing step
// and goes on with the next one.
#include <exception>
#include <string>
#include <string_view>

#include "screen/ListAccess.h"
#include "screen/frmDrillbook.h"
#include "support/Errors.h"

namespace drillbook {
namespace {

constexpr std::int16_t kNumberedButtons = 5;

// N when `name` is `stem` followed by N (1 to 5), otherwise 0. Names match exactly.
std::int16_t ButtonNumber(const std::string& name, std::string_view stem) {
    for (std::int16_t n = 1; n <= kNumberedButtons; ++n) {
        if (name == std::string(stem) + std::to_string(n)) return n;
    }
    return 0;
}

// Runs one step under the trap: an index outside its list shows "Invalid subscript.", any
// other failure is raised as NotifyError 13 with its description. False when the step failed.
template <typename Step>
bool Trapped(frmDrillbook& form, Step&& step) {
    try {
        step();
        return true;
    } catch (const SubscriptError&) {
        form.System().MessageBox("Invalid subscript.", "");
    } catch (const std::exception& failure) {
        Raise(form.NotifyError, 13, std::string(failure.what()));
    }
    return false;
}

}  // namespace

void frmDrillbook::rosBackground_ButtonPress(const std::string& ButtonName,
                                             const std::string& /*ButtonIndex*/) {
    if (const std::int16_t set = ButtonNumber(ButtonName, "btnSet")) {
        PressSetButton(static_cast<std::int16_t>(set - 1), ButtonName);
    } else if (const std::int16_t box = ButtonNumber(ButtonName, "btnCheckBox")) {
        PressCheckBox(static_cast<std::int16_t>(box - 1), ButtonName);
    } else if (ButtonName == "btnNext") {
        PressNext();
    }
}

void frmDrillbook::PressSetButton(std::int16_t set, const std::string& buttonName) {
    FormControls& c = Controls();
    auto step = [this](auto&& statement) { return Trapped(*this, statement); };

    mCurrentSet = set;
    mQuestionNumber = 1;
    step([&] { c.rosBackground->SetButtonState(buttonName, ButtonState::Down, true); });
    // After the press above, so that choosing the chosen set again leaves its button released.
    if (!mSelectedSetButton.empty()) {
        step([&] { c.rosBackground->SetButtonState(mSelectedSetButton, ButtonState::Up, true); });
    }
    step([&] { c.lblPrompt->SetCaption(""); });
    mSelectedSetButton = buttonName;
    if (mSpeechMode != 2) {
        step([&] { c.SR->Stop(0); });
        step([&] { c.SpeechPanel->SetSrStatus(1); });
    }
    step([&] {
        if (c.SpeechPanel->SrActive() && c.SpeechPanel->SrMode()) c.SR->RemovePhrases("");
    });
    step([&] { mCurrentQuestion = Element(module_.gSets, set).FirstQuestion; });
    step([&] { DisplayQASet(); });

    // A set whose first question is already its last offers no Next: one press would walk
    // into the next set's questions.
    const SetRecord* chosen = ElementOrNull(module_.gSets, set);
    const bool atEnd = chosen != nullptr && mCurrentQuestion >= chosen->LastQuestion;
    step([&] {
        c.rosBackground->SetButtonState("btnNext", atEnd ? ButtonState::Off : ButtonState::Up,
                                        true);
    });
    if (atEnd) step([&] { c.lblPrompt->SetCaption(module_.gPromptTextEnd); });
    if (mSpeechMode != 2) step([&] { StartRecording(mSpeechMode); });
}

void frmDrillbook::PressCheckBox(std::int16_t answer, const std::string& buttonName) {
    FormControls& c = Controls();
    auto step = [this](auto&& statement) { return Trapped(*this, statement); };

    step([&] { FinishPendingFeedback(); });
    step([&] { c.rosBackground->SetButtonState(buttonName, ButtonState::Down, true); });
    mCheckedBox = buttonName;
    mSelectedAnswer = answer;
    mSpokenAnswer = false;
    if (mSpeechMode != 2) {
        step([&] { c.SR->Stop(0); });
        step([&] { c.SpeechPanel->SetSrStatus(1); });
        step([&] { System().ProcessPendingMessages(); });
    }
    std::int16_t n = 0;
    step([&] { n = RandomNum(); });

    // The text on the button is judged, wherever the shuffle put the right answer. A box with
    // no answer button beside it cannot be judged: after the report the press does nothing more.
    bool right = false;
    const bool judged = step([&] {
        const QuestionRecord& q = Element(module_.gQuestions, mCurrentQuestion);
        right = c.btnAnswer(answer).Caption() == Element(q.Answers, 0);
    });
    if (!judged) return;

    mAnswerRight = right;
    step([&] { DoFeedBack(); });
    const std::string& stem = right ? module_.gRightWav : module_.gWrongWav;
    step([&] { PlayAudio(stem + std::to_string(n) + ".wav"); });
}

void frmDrillbook::PressNext() {
    FormControls& c = Controls();
    auto step = [this](auto&& statement) { return Trapped(*this, statement); };

    // A press that would move past the set's last question changes nothing.
    std::int16_t lastQuestion = 0;
    if (!step([&] { lastQuestion = Element(module_.gSets, mCurrentSet).LastQuestion; })) return;
    if (mCurrentQuestion >= lastQuestion) return;

    step([&] {
        if (c.SpeechPanel->SrActive() && c.SpeechPanel->SrMode()) c.SR->RemovePhrases("");
    });
    ++mCurrentQuestion;
    ++mQuestionNumber;
    if (mCurrentQuestion == lastQuestion) {
        step([&] { c.rosBackground->SetButtonState("btnNext", ButtonState::Off, true); });
        step([&] { c.lblPrompt->SetCaption(module_.gPromptTextEnd); });
    }
    step([&] { DisplayQASet(); });
}

}  // namespace drillbook
