// Work in progress: run-time handlers of the exercise screen that are not written yet.
// Each definition moves to its own file as it is built; this file goes away with the last.
#include "screen/frmDrillbook.h"
#include "support/Errors.h"

namespace drillbook {
namespace {
// Never returning is part of the contract: [[noreturn]] tells the compiler that control stops
// here, so a handler with a result type needs no return statement after the call. The unnamed
// namespace keeps the helper local to this source file.
[[noreturn]] void Pending(const char* name) {
    // Wrapping name in std::string is what makes the + work, since two character pointers cannot
    // be added. Pending("DoFeedBack") throws a Failure with the text "DoFeedBack is not built
    // yet".
    throw Failure(std::string(name) + " is not built yet");
}
}  // namespace

void frmDrillbook::Start() { Pending("Start"); }
void frmDrillbook::DoInitSetup() { Pending("DoInitSetup"); }
void frmDrillbook::Orvmovie_Notify() { Pending("Orvmovie_Notify"); }
void frmDrillbook::DisplayQASet() { Pending("DisplayQASet"); }
// The parameters stay unnamed because their values are dropped, but their types must still match
// the declaration in the class.
void frmDrillbook::rosBackground_ButtonPress(const std::string&, const std::string&) {
    Pending("rosBackground_ButtonPress");
}
// Which answer was clicked plays no part: every index ends in the same exception.
void frmDrillbook::btnAnswer_Click(std::int16_t) { Pending("btnAnswer_Click"); }
void frmDrillbook::btnQues_Click() { Pending("btnQues_Click"); }
void frmDrillbook::DoFeedBack() { Pending("DoFeedBack"); }
void frmDrillbook::tmrAnswer_Timer() { Pending("tmrAnswer_Timer"); }
// No value ever reaches the caller; the exception leaves before a result is needed.
std::int16_t frmDrillbook::RandomNum() { Pending("RandomNum"); }
void frmDrillbook::PlayAudio(const std::string&) { Pending("PlayAudio"); }
void frmDrillbook::rosNav_ButtonPress(const std::string&, const std::string&) {
    Pending("rosNav_ButtonPress");
}
// Nothing here catches the Failure, so it travels on to whatever called the handler.
void frmDrillbook::tmrExit_Timer() { Pending("tmrExit_Timer"); }
void frmDrillbook::TakeDown() { Pending("TakeDown"); }
void frmDrillbook::rosToolbar_ButtonPress(const std::string&, const std::string&) {
    Pending("rosToolbar_ButtonPress");
}
void frmDrillbook::rosNav_ButtonGotFocus(const std::string&, const std::string&) {
    Pending("rosNav_ButtonGotFocus");
}
void frmDrillbook::rosNav_ButtonLostFocus(const std::string&, const std::string&) {
    Pending("rosNav_ButtonLostFocus");
}
// The capital R counts, as C++ names are case-sensitive: the press handler of the toolbar is spelt
// rosToolbar, the two focus handlers RosToolbar. The literal repeats the method's own spelling,
// and a rename has to change both.
void frmDrillbook::RosToolbar_ButtonGotFocus(const std::string&, const std::string&) {
    Pending("RosToolbar_ButtonGotFocus");
}
void frmDrillbook::RosToolbar_ButtonLostFocus(const std::string&, const std::string&) {
    Pending("RosToolbar_ButtonLostFocus");
}
void frmDrillbook::rosBackground_ButtonGotFocus(const std::string&, const std::string&) {
    Pending("rosBackground_ButtonGotFocus");
}
void frmDrillbook::rosBackground_ButtonLostFocus(const std::string&, const std::string&) {
    Pending("rosBackground_ButtonLostFocus");
}
// True and false behave alike; the throw comes before any state of the form changes.
void frmDrillbook::SetHotCursor(bool) { Pending("SetHotCursor"); }
void frmDrillbook::DeleteRecordFile() { Pending("DeleteRecordFile"); }
void frmDrillbook::SR_SpeechStarted(std::int32_t) { Pending("SR_SpeechStarted"); }
void frmDrillbook::SR_AudioLevel(std::int32_t, std::int32_t) { Pending("SR_AudioLevel"); }
void frmDrillbook::SR_RecordingFinished(std::int32_t, std::int32_t) {
    Pending("SR_RecordingFinished");
}
// The recognised text is neither stored nor compared with an answer.
void frmDrillbook::SR_RecognitionResult(std::int32_t, const std::string&) {
    Pending("SR_RecognitionResult");
}
void frmDrillbook::SR_PlaybackFinished(std::int32_t, std::int32_t) {
    Pending("SR_PlaybackFinished");
}
void frmDrillbook::StartRecording(std::int32_t) { Pending("StartRecording"); }
void frmDrillbook::SpeechPanel_MicSwitchChanged(bool) { Pending("SpeechPanel_MicSwitchChanged"); }
void frmDrillbook::SpeechPanel_PlayBackClicked() { Pending("SpeechPanel_PlayBackClicked"); }
void frmDrillbook::SpeechPanel_RecModeSwitchedOn(bool) { Pending("SpeechPanel_RecModeSwitchedOn"); }
void frmDrillbook::SpeechPanel_SrModeSwitchedOn(bool) { Pending("SpeechPanel_SrModeSwitchedOn"); }

}  // namespace drillbook
