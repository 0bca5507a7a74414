// Start-up of the exercise screen: the per-run flags, the recogniser's connection, the speech
// panel, the intro video and the set-selection state.
#include <string>

#include "config/Conversions.h"
#include "screen/frmDrillbook.h"

namespace drillbook {
namespace {

// The text without its last character (a whole UTF-8 sequence); empty text stays empty, so a
// missing script folder gives the speech panel an empty folder instead of failing.
std::string WithoutLastCharacter(const std::string& text) {
    std::string result = text;
    while (!result.empty() && (static_cast<unsigned char>(result.back()) & 0xC0u) == 0x80u) {
        result.pop_back();
    }
    if (!result.empty()) result.pop_back();
    return result;
}

// Offers a set button that the last take-down (or its visibility setting) switched off.
void OfferSetButton(ButtonPanel& panel, const std::string& name) {
    if (panel.GetButtonState(name) == ButtonState::Off) {
        panel.SetButtonState(name, ButtonState::Up, true);
    }
}

}  // namespace

void frmDrillbook::Start() {
    FormControls& c = Controls();
    SpeechPanel& panel = *c.SpeechPanel;

    // Shown again while a run is on the screen (after Hide, or a second Show): that run is
    // taken down first, as navigation does, so that the new one starts from the set selection
    // and no question, capture or phrase of the old one is left on it.
    if (mOnScreen) TakeDown();
    mOnScreen = true;

    mStartFontColor = c.btnAnswer(0).StartFontColor();
    mFirstDisplay = true;
    mAnswerRight = false;
    mSpokenAnswer = false;
    mIgnoreNextResult = false;
    mSpeechMode = 2;
    mCaptureMode = 2;

    if (!mConfiguredRecModeBut) mConfiguredRecModeBut = panel.RecModeButEnabled();
    const bool recModeButEnabled = *mConfiguredRecModeBut;
    mSrConnected = c.SR->Connect(module_.gSrLang, 1);
    if (!mSrConnected) {
        Raise(NotifyError, 12, std::string("Could not connect to SR engine."));
    } else {
        panel.InitPanel(WithoutLastCharacter(module_.gScriptPath), c.Form->GetPicture(),
                        module_.gSrMode);
        panel.SetSrModeEnabled(module_.gSrMode);
        panel.SetSrMode(module_.gSrMode);
        panel.SetRecModeButEnabled(recModeButEnabled);
        panel.SetShowFeedback(true);
        panel.SetFeedbackText("");
        panel.SetPlayBackEnabled(false);
        // Nothing listens at the start (a Show after Hide included): the switch says so.
        panel.SetMicOn(false);
        if (!module_.gSrVocabFile.empty() &&
            !c.SR->LoadVocabulary(module_.gSpeechPath + module_.gSrVocabFile)) {
            Raise(NotifyError, 5, module_.gSrVocabFile);
            panel.SetSrModeEnabled(false);
            panel.SetSrMode(false);
        }
    }

    bool playIntro = false;
    if (c.Orvmovie->Enabled()) playIntro = c.Orvmovie->OpenVideo();
    c.lblPrompt->SetCaption(module_.gPromptTextInit);
    mArrowCursor = System().LoadStandardCursor(StandardCursor::Arrow);
    mWaitCursor = System().LoadStandardCursor(StandardCursor::Wait);

    // The window is shown disabled: nothing the learner does counts before the set selection.
    c.Form->SetEnabled(false);
    c.Form->SetVisible(true);
    System().ProcessPendingMessages();

    if (playIntro) {
        c.Orvmovie->CueVideo();
        c.Orvmovie->SetVisible(true);
        c.Orvmovie->PlayVideo(1.0f, 30.0f, true);
    } else {
        DoInitSetup();
    }
}

void frmDrillbook::Orvmovie_Notify() {
    Controls().Orvmovie->SetVisible(false);
    DoInitSetup();
}

void frmDrillbook::DoInitSetup() {
    FormControls& c = Controls();
    ButtonPanel& background = *c.rosBackground;

    const std::int16_t width = RoundToInt16(background.Width());
    const std::int16_t height = RoundToInt16(background.Height());
    const std::int16_t left = RoundToInt16(background.Left());
    const std::int16_t top = RoundToInt16(background.Top());
    background.SetBackdrop(c.Form->GetPicture(), width, height, left, top, 1);

    // No captions configured draws nothing.
    for (const LabelRecord& label : module_.gLabels) {
        background.SetTextFont(label.FontIndex);
        background.SetTextFontSize(label.FontSize);
        background.SetTextFontBold(label.FontBold);
        background.SetTextFontItalic(label.FontItalic);
        background.SetForeColor(label.ForeColor);
        background.DrawText(label.Left, label.Top, label.Caption);
    }

    c.imgPhoto->SetVisible(true);
    c.lblPrompt->SetVisible(true);

    // Sets that the Rules script does not define keep their buttons covered.
    OfferSetButton(background, "btnSet1");
    if (module_.gTotalSets >= 2) {
        OfferSetButton(background, "btnSet2");
    } else {
        c.imgSet2Cover->SetVisible(true);
    }
    if (module_.gTotalSets >= 3) {
        OfferSetButton(background, "btnSet3");
    } else {
        c.imgSet3Cover->SetVisible(true);
    }

    c.SpeechPanel->SetVisible(true);
    c.Form->SetEnabled(true);
    System().SetCursor(mArrowCursor);
}

}  // namespace drillbook
