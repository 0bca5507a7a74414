#pragma once

#include <QObject>

namespace drillbook::platform {

class MicrophonePresence;
class SpeechPanelWidget;

// Keeps a speech panel's microphone switch with the microphone: when the microphone goes, a
// switch that is on is turned off, as the learner would, and the feedback line says why; when
// it is back, a switch turned off so is turned on again, and listening resumes. The learner's
// own turn of the switch meanwhile is the learner's choice, and stands. The switch is turned
// only while the panel takes input, so that no screen handler under way is run into. A child
// of the panel.
class MicrophoneFollower : public QObject {
    Q_OBJECT

  public:
    static constexpr char kNoMicrophone[] = "No microphone";

    MicrophoneFollower(SpeechPanelWidget& panel, MicrophonePresence& presence);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Lost();
    void Back();
    void Apply();
    void Turn(bool on);

    SpeechPanelWidget& panel_;
    // What is still to be done once the panel takes input.
    bool turnOff_ = false;
    bool turnOn_ = false;
    // The switch was turned off for want of a microphone.
    bool takenAway_ = false;
    bool turning_ = false;
};

}  // namespace drillbook::platform
