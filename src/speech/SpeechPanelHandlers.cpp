// The speech panel's switches and playback button, and StartRecording, which every part of
// the screen uses to (re)start capturing the learner's voice.
#include <string>

#include "screen/ListAccess.h"
#include "screen/frmDrillbook.h"

namespace drillbook {
namespace {

// Gives the recogniser the current question's speech strings in list order, one per answer
// button. An answer without a speech string (or no question yet) gives no phrase.
void AddSpeechStrings(SpeechRecognizer& recognizer, const QuestionRecord* question,
                      std::int16_t buttons) {
    if (question == nullptr) return;
    for (std::int16_t i = 0; i < buttons; ++i) {
        const std::string phrase = EntryOrEmpty(question->SrStrings, i);
        if (!phrase.empty()) recognizer.AddPhrase(phrase);
    }
}

}  // namespace

void frmDrillbook::StartRecording(std::int32_t mode) {
    FormControls& c = Controls();
    // Never a second capture while one runs.
    if ((c.SR->State() & kRecognizerCapturing) != 0) return;
    // A refused start changes nothing; the next call tries again.
    if (c.SR->Record(module_.gRecordFile, mode)) {
        mCaptureMode = mode;
        c.SpeechPanel->SetSrStatus(3);
    }
}

void frmDrillbook::SpeechPanel_MicSwitchChanged(bool bOn) {
    FormControls& c = Controls();
    c.Form->SetEnabled(false);
    if (bOn) {
        mSpeechMode = c.SpeechPanel->SrMode() ? 1 : 0;
        StartRecording(mSpeechMode);
    } else {
        c.SR->Stop(0);
        c.SpeechPanel->SetSrStatus(1);
        c.SpeechPanel->SetFeedbackText("");
        mSpeechMode = 2;
    }
    // Lets queued recogniser events run before input comes back.
    System().ProcessPendingMessages();
    c.Form->SetEnabled(true);
}

void frmDrillbook::HoldForPlayback() {
    FormControls& c = Controls();
    c.Form->SetEnabled(false);
    System().SetMousePointer(MousePointer::Hourglass);
    if (mSpeechMode != 2) {
        c.SR->Stop(0);
        c.SpeechPanel->SetSrStatus(1);
    }
}

void frmDrillbook::SpeechPanel_PlayBackClicked() {
    HoldForPlayback();
    // The end of playback gives the input back and restarts listening.
    Controls().SR->PlayBack(module_.gRecordFile);
}

void frmDrillbook::SpeechPanel_SrModeSwitchedOn(bool bOn) {
    FormControls& c = Controls();
    if (bOn) {
        AddSpeechStrings(*c.SR, ShownQuestion(), c.btnAnswer.Count());
    } else {
        c.SR->RemovePhrases("");
    }
    // Only a capture that has heard nothing yet is restarted in the new mode.
    if (c.SpeechPanel->SrStatus() == 3) {
        c.SR->Stop(0);
        mSpeechMode = bOn ? 1 : 0;
        StartRecording(mSpeechMode);
    }
}

void frmDrillbook::SpeechPanel_RecModeSwitchedOn(bool bOn) {
    FormControls& c = Controls();
    SpeechPanel& panel = *c.SpeechPanel;
    if (bOn) {
        if (module_.gSrMode) {
            AddSpeechStrings(*c.SR, ShownQuestion(), c.btnAnswer.Count());
        }
        return;
    }

    const bool recognitionWasOn = panel.SrMode();
    if (recognitionWasOn) {
        c.SR->RemovePhrases("");
        panel.SetFeedbackText("");
    } else if (module_.gSrMode) {
        panel.SetSrMode(true);
    }
    // With recognition mode on again the question on screen is heard by its phrases, exactly
    // once; without them every answer would be "Not Understood" until the next question.
    if (panel.SrMode()) {
        if (!recognitionWasOn) c.SR->RemovePhrases("");
        AddSpeechStrings(*c.SR, ShownQuestion(), c.btnAnswer.Count());
    }
    if (panel.MicOn()) {
        c.SR->Stop(0);
        panel.SetSrStatus(1);
        panel.SetMicOn(false);
    }
    panel.SetPlayBackEnabled(false);
    mSpeechMode = 2;
}

}  // namespace drillbook
