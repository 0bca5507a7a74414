// Navigation and toolbar presses, the take-down of the screen, the hot cursor over panel
// buttons and the deletion of the learner's recording.
#include <exception>
#include <string>

#include "screen/frmDrillbook.h"

namespace drillbook {
namespace {

// Every exercise button of the background panel, switched off by the take-down in this order.
constexpr const char* kBackgroundButtons[] = {
    "btnNext",      "btnSet1",      "btnSet2",      "btnSet3",      "btnSet4",     "btnSet5",
    "btnCheckBox1", "btnCheckBox2", "btnCheckBox3", "btnCheckBox4", "btnCheckBox5"};

}  // namespace

void frmDrillbook::rosNav_ButtonPress(const std::string& ButtonName,
                                      const std::string& /*ButtonIndex*/) {
    FormControls& c = Controls();
    System().SetCursor(mWaitCursor);
    c.Form->SetEnabled(false);
    c.btnQues->SetClickable(false);
    for (std::int16_t i = 0; i < c.btnAnswer.Count(); ++i) c.btnAnswer(i).SetClickable(false);

    // "Main Menu" (exactly) is taken down a moment later by the exit timer.
    if (ButtonName == "Main Menu") {
        c.tmrExit->SetEnabled(true);
        return;
    }
    TakeDown();
    Raise(NavigationClicked, ButtonName);
}

void frmDrillbook::tmrExit_Timer() {
    Controls().tmrExit->SetEnabled(false);
    TakeDown();
    Raise(NavigationClicked, std::string("Main Menu"));
}

void frmDrillbook::TakeDown() {
    FormControls& c = Controls();
    SpeechPanel& panel = *c.SpeechPanel;
    mOnScreen = false;

    if (mSrConnected) {
        if (mSpeechMode != 2) {
            c.SR->Stop(0);
            panel.SetSrStatus(1);
            panel.SetMicOn(false);
            panel.SetFeedbackText("");
            panel.SetPlayBackEnabled(false);
        }
        // No phrase outlives the screen, whatever the mode: the next run's set selection
        // must not hear this run's answers.
        c.SR->RemovePhrases("");
        panel.SetSrActive(false);
        panel.SetRecModeButEnabled(false);
        panel.SetVisible(false);
        if (panel.SrModeEnabled()) c.SR->UnloadVocabulary();
        c.SR->Disconnect();
    }

    DeleteRecordFile();

    for (std::int16_t i = 0; i < c.btnAnswer.Count(); ++i) c.btnAnswer(i).SetVisible(false);
    c.imgPhoto->SetVisible(false);
    c.lblQuesNum->SetVisible(false);
    c.btnQues->SetVisible(false);
    c.lblPrompt->SetVisible(false);

    for (const char* name : kBackgroundButtons) {
        c.rosBackground->SetButtonState(name, ButtonState::Off, true);
    }
    c.rosBackground->SetPictureFile(module_.gInitPic);
}

void frmDrillbook::DeleteRecordFile() {
    if (module_.gRecordFile.empty()) return;
    // A recording that was never written is no failure. Neither is one that cannot be deleted:
    // the learner must never be left on a screen that did not finish its take-down.
    try {
        System().DeleteFile(module_.gRecordFile);
    } catch (const std::exception&) {
    }
}

void frmDrillbook::rosToolbar_ButtonPress(const std::string& ButtonName,
                                          const std::string& /*ButtonIndex*/) {
    Raise(ToolbarClicked, ButtonName);
    // Whatever the host did meanwhile, the press ends with the normal pointer.
    System().SetMousePointer(MousePointer::Default);
}

void frmDrillbook::rosNav_ButtonGotFocus(const std::string& ButtonName,
                                         const std::string& /*ButtonIndex*/) {
    if (Controls().rosNav->GetButtonState(ButtonName) != ButtonState::Down) SetHotCursor(true);
}

void frmDrillbook::rosNav_ButtonLostFocus(const std::string& /*ButtonName*/,
                                          const std::string& /*ButtonIndex*/) {
    SetHotCursor(false);
}

void frmDrillbook::RosToolbar_ButtonGotFocus(const std::string& ButtonName,
                                             const std::string& /*ButtonIndex*/) {
    if (Controls().rosToolbar->GetButtonState(ButtonName) != ButtonState::Down) {
        SetHotCursor(true);
    }
}

void frmDrillbook::RosToolbar_ButtonLostFocus(const std::string& /*ButtonName*/,
                                              const std::string& /*ButtonIndex*/) {
    SetHotCursor(false);
}

void frmDrillbook::rosBackground_ButtonGotFocus(const std::string& ButtonName,
                                                const std::string& /*ButtonIndex*/) {
    if (Controls().rosBackground->GetButtonState(ButtonName) != ButtonState::Down) {
        SetHotCursor(true);
    }
}

void frmDrillbook::rosBackground_ButtonLostFocus(const std::string& /*ButtonName*/,
                                                 const std::string& /*ButtonIndex*/) {
    SetHotCursor(false);
}

void frmDrillbook::SetHotCursor(bool bOn) {
    if (bOn) {
        System().SetMouseIcon(Controls().Form->MouseIcon());
        System().SetMousePointer(MousePointer::Custom);
    } else {
        System().SetMousePointer(MousePointer::Default);
    }
}

}  // namespace drillbook
