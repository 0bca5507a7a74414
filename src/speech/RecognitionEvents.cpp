// The recogniser's events: the speech panel kept in step with it, and the spoken answer judged
// against the current question with its feedback, before listening starts again.
#include <optional>
#include <string>

#include "screen/ListAccess.h"
#include "screen/frmDrillbook.h"

namespace drillbook {
namespace {

// The index of the answer whose speech string is `phrase` (exact comparison), searched over
// the answers shown on the buttons: 0 (the right answer) first, otherwise the lowest index.
// No match, an empty speech string, or no question on screen give no answer.
std::optional<std::int16_t> SpokenAnswer(const QuestionRecord* question, const std::string& phrase,
                                         std::int16_t buttons) {
    if (question == nullptr) return std::nullopt;
    for (std::int16_t i = 0; i < buttons; ++i) {
        const std::string speech = EntryOrEmpty(question->SrStrings, i);
        if (!speech.empty() && speech == phrase) return i;
    }
    return std::nullopt;
}

// The first answer button that shows answer `answer`.
std::optional<std::int16_t> ButtonShowing(const QuestionRecord& question, std::int16_t answer,
                                          std::int16_t buttons) {
    for (std::int16_t i = 0; i < buttons; ++i) {
        const std::int16_t* shown = ElementOrNull(question.AnswerOrder, i);
        if (shown != nullptr && *shown == answer) return i;
    }
    return std::nullopt;
}

}  // namespace

void frmDrillbook::SR_SpeechStarted(std::int32_t /*nStatus*/) {
    FormControls& c = Controls();
    c.SpeechPanel->SetSrStatus(4);
    c.SpeechPanel->SetFeedbackText("");
    // Input stays off until the recording or its result has been dealt with.
    c.Form->SetEnabled(false);
    System().SetMousePointer(MousePointer::Hourglass);
    MakeVoiceView();
}

void frmDrillbook::SR_AudioLevel(std::int32_t /*nStatus*/, std::int32_t nVolume) {
    Controls().SpeechPanel->ShowAudioLevel(static_cast<float>(nVolume));
}

void frmDrillbook::SR_RecordingFinished(std::int32_t /*nStatus*/, std::int32_t nReason) {
    FormControls& c = Controls();
    // Only a capture in recognition mode ends with a result; one in record mode gives the
    // screen back here, whatever the recognition switch shows now.
    const bool resultFollows = mCaptureMode == 1;
    // Reason 3: the capture ended without speech. The result that follows is dropped; after
    // a capture that gets none, listening starts again at once.
    if (nReason == 3) {
        if (resultFollows) {
            mIgnoreNextResult = true;
        } else if (mSpeechMode != 2) {
            StartRecording(mSpeechMode);
        }
        return;
    }

    // Before the pending messages run: the result waiting among them restarts capture into the
    // same file. The comparison is made off this thread while the result is judged.
    mRecordingCompared = ShowVoiceComparison();
    c.SpeechPanel->SetSrStatus(2);
    System().ProcessPendingMessages();
    c.SpeechPanel->AudioStopped();
    // In recognition mode the result closes the cycle.
    if (resultFollows) return;

    c.SpeechPanel->SetPlayBackEnabled(true);
    System().ProcessPendingMessages();
    c.Form->SetEnabled(true);
    System().SetMousePointer(MousePointer::Default);
    StartRecording(mSpeechMode);
}

void frmDrillbook::SR_RecognitionResult(std::int32_t nStatus, const std::string& lpszPhrase) {
    FormControls& c = Controls();
    if (mIgnoreNextResult) {
        StartRecording(mSpeechMode);
        mIgnoreNextResult = false;
        return;
    }
    // The answer's comparison is on the screen before the verdict's sounds hold it.
    if (mRecordingCompared) c.VoiceView->DrawWhenReady();

    const std::int16_t buttons = c.btnAnswer.Count();
    const QuestionRecord* q = ShownQuestion();
    // A phrase that is none of the question's speech strings is not understood, rather than
    // judged wrong on the button of the right answer.
    const std::optional<std::int16_t> spoken =
        nStatus == 1 ? SpokenAnswer(q, lpszPhrase, buttons) : std::nullopt;

    if (spoken) {
        FinishPendingFeedback();
        mSpokenAnswer = true;
        const std::int16_t n = RandomNum();
        const std::int16_t answer = *spoken;
        mAnswerRight = answer == 0;
        if (const std::optional<std::int16_t> button = ButtonShowing(*q, answer, buttons)) {
            mSelectedAnswer = *button;
            DoFeedBack();
            // Synchronous: the answer is heard before its verdict.
            PlayAudio(EntryOrEmpty(q->AnswerAudio, answer));
            const std::string& stem = mAnswerRight ? module_.gRightWav : module_.gWrongWav;
            PlayAudio(stem + std::to_string(n) + ".wav");
        }
    } else {
        c.SpeechPanel->SetShowFeedback(true);
        c.SpeechPanel->SetFeedbackText("Not Understood");
        PlayAudio(module_.gNotUnderstoodWav);
    }

    StartRecording(mSpeechMode);
    System().ProcessPendingMessages();
    c.Form->SetEnabled(true);
    System().SetMousePointer(MousePointer::Default);
    c.SpeechPanel->SetPlayBackEnabled(true);
}

void frmDrillbook::SR_PlaybackFinished(std::int32_t /*nStatus*/, std::int32_t /*nReason*/) {
    FormControls& c = Controls();
    c.SpeechPanel->AudioStopped();
    // With the microphone off (mode 2) listening is not restarted.
    if (mSpeechMode == 0 || mSpeechMode == 1) StartRecording(mSpeechMode);
    c.Form->SetEnabled(true);
    System().SetMousePointer(MousePointer::Default);
}

}  // namespace drillbook
