#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/modDrillbook.h"
#include "screen/FormControls.h"
#include "screen/controls/ControlFactory.h"
#include "screen/controls/Picture.h"

namespace drillbook {

// The exercise screen: its window and controls, the state of an exercise run and every
// handler of the exercise. The window is created on first use (hWnd, Controls) through the
// factory, in its designed layout; the handlers are connected to the controls' events then.
class frmDrillbook {
  public:
    frmDrillbook(modDrillbook& module, ControlFactory& factory);
    ~frmDrillbook();
    frmDrillbook(const frmDrillbook&) = delete;
    frmDrillbook& operator=(const frmDrillbook&) = delete;

    // Events raised to the tool object.
    std::function<void(const std::string& strName)> NavigationClicked;
    std::function<void(const std::string& strName)> ToolbarClicked;
    std::function<void(std::int32_t ErrorCode, const std::string& Message)> NotifyError;

    // The window's handle; the first read creates the window.
    WindowHandle hWnd();
    bool Loaded() const { return controls_ != nullptr; }
    // Destroys the window and its controls; the screen object stays.
    void Unload();
    // The window and its controls, creating them when the window does not exist yet.
    FormControls& Controls();
    WindowSystem& System() { return factory_.System(); }

    // Start-up.
    void Start();
    void DoInitSetup();
    void Orvmovie_Notify();

    // The question on screen and the background panel's commands.
    void DisplayQASet();
    void rosBackground_ButtonPress(const std::string& ButtonName, const std::string& ButtonIndex);

    // Answers and their feedback.
    void btnAnswer_Click(std::int16_t Index);
    void btnQues_Click();
    void DoFeedBack();
    void tmrAnswer_Timer();
    std::int16_t RandomNum();
    void PlayAudio(const std::string& strName);

    // Navigation, toolbar, hot cursor and exit.
    void rosNav_ButtonPress(const std::string& ButtonName, const std::string& ButtonIndex);
    void tmrExit_Timer();
    void rosToolbar_ButtonPress(const std::string& ButtonName, const std::string& ButtonIndex);
    void rosNav_ButtonGotFocus(const std::string& ButtonName, const std::string& ButtonIndex);
    void rosNav_ButtonLostFocus(const std::string& ButtonName, const std::string& ButtonIndex);
    void RosToolbar_ButtonGotFocus(const std::string& ButtonName, const std::string& ButtonIndex);
    void RosToolbar_ButtonLostFocus(const std::string& ButtonName, const std::string& ButtonIndex);
    void rosBackground_ButtonGotFocus(const std::string& ButtonName,
                                      const std::string& ButtonIndex);
    void rosBackground_ButtonLostFocus(const std::string& ButtonName,
                                       const std::string& ButtonIndex);
    void SetHotCursor(bool bOn);
    // Deletes the learner's recording; a file that is not there is no failure.
    void DeleteRecordFile();

    // The recogniser's events.
    void SR_SpeechStarted(std::int32_t nStatus);
    void SR_AudioLevel(std::int32_t nStatus, std::int32_t nVolume);
    void SR_RecordingFinished(std::int32_t nStatus, std::int32_t nReason);
    void SR_RecognitionResult(std::int32_t nStatus, const std::string& lpszPhrase);
    void SR_WordsPlaced(const std::vector<SpokenWord>& words);
    void SR_PlaybackFinished(std::int32_t nStatus, std::int32_t nReason);

    // The speech panel and recording.
    void StartRecording(std::int32_t mode);
    void SpeechPanel_MicSwitchChanged(bool bOn);
    void SpeechPanel_PlayBackClicked();
    void SpeechPanel_RecModeSwitchedOn(bool bOn);
    void SpeechPanel_SrModeSwitchedOn(bool bOn);

    // The learner's answer beside the model answer, in a lesson that asks for it. The view is
    // made (hidden) when the learner first speaks, so that it is ready by the end of the
    // recording.
    void MakeVoiceView();
    // Whether the recording was compared.
    bool ShowVoiceComparison();
    void VoiceView_ReplayModelClicked();

    // State of the exercise run.
    std::int16_t mCurrentSet = 0;
    std::int16_t mCurrentQuestion = 0;
    std::int16_t mQuestionNumber = 0;
    std::int16_t mSelectedAnswer = 0;
    std::string mSelectedSetButton;
    std::string mCheckedBox;
    bool mAnswerRight = false;
    bool mSpokenAnswer = false;
    bool mIgnoreNextResult = false;
    // The last recording is shown beside the model answer.
    bool mRecordingCompared = false;
    std::int32_t mSpeechMode = 0;
    // The mode of the capture the recogniser last accepted: only one in recognition mode (1)
    // ends with a result, so only then does the end of the recording wait for one.
    std::int32_t mCaptureMode = 2;
    bool mSrConnected = false;
    bool mFirstDisplay = false;
    Color mStartFontColor = 0;
    PicturePtr mSavedPicture;
    CursorHandle mArrowCursor = nullptr;
    CursorHandle mWaitCursor = nullptr;
    // A run is on the screen: started and not taken down since.
    bool mOnScreen = false;
    // Whether the record-mode switch is offered, as configured; read by the first start, since
    // every take-down switches it off.
    std::optional<bool> mConfiguredRecModeBut;

  private:
    // The question on screen; null before the first question of a run is shown.
    const QuestionRecord* ShownQuestion() const;
    void Load();
    void ConnectEvents();
    void TakeDown();
    // The background panel's three commands, each under the panel handler's error trap.
    void PressSetButton(std::int16_t set, const std::string& buttonName);
    void PressCheckBox(std::int16_t answer, const std::string& buttonName);
    void PressNext();
    // Ends the previous verdict's feedback when its timer tick is still pending, so that a new
    // verdict starts from restored buttons and its own tick.
    void FinishPendingFeedback();
    // Before a recording or a model answer is played: input off, hourglass, capture stopped
    // (unless the microphone is off) so that the microphone does not hear the loudspeaker.
    void HoldForPlayback();

    modDrillbook& module_;
    ControlFactory& factory_;
    std::unique_ptr<FormControls> controls_;
};

}  // namespace drillbook
