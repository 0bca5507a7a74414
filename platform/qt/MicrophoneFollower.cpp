#include "platform/qt/MicrophoneFollower.h"

#include <QEvent>
#include <QMetaObject>

#include "platform/qt/MicrophonePresence.h"
#include "platform/qt/SpeechPanelWidget.h"

namespace drillbook::platform {

MicrophoneFollower::MicrophoneFollower(SpeechPanelWidget& panel, MicrophonePresence& presence)
    : QObject(&panel), panel_(panel) {
    connect(&presence, &MicrophonePresence::lost, this, &MicrophoneFollower::Lost);
    connect(&presence, &MicrophonePresence::back, this, &MicrophoneFollower::Back);
    // The learner who turns the microphone off wants it off; one who turns it on while it is
    // gone hears of it again.
    connect(&panel, &SpeechPanelWidget::micSwitchChanged, this, [this](bool on) {
        if (turning_ || on) return;
        takenAway_ = false;
        turnOn_ = false;
    });
    panel.installEventFilter(this);
}

bool MicrophoneFollower::eventFilter(QObject* watched, QEvent* event) {
    // Input comes back at the end of a screen handler: the switch is turned once it is over.
    if (watched == &panel_ && event->type() == QEvent::EnabledChange && (turnOff_ || turnOn_)) {
        QMetaObject::invokeMethod(this, &MicrophoneFollower::Apply, Qt::QueuedConnection);
    }
    return false;
}

void MicrophoneFollower::Lost() {
    turnOff_ = true;
    turnOn_ = false;
    Apply();
}

void MicrophoneFollower::Back() {
    turnOn_ = true;
    Apply();
}

void MicrophoneFollower::Apply() {
    if (!panel_.isEnabled()) return;
    if (turnOff_) {
        turnOff_ = false;
        if (panel_.micOn()) {
            Turn(false);
            takenAway_ = true;
        }
        panel_.setShowFeedback(true);
        panel_.setFeedbackText(QString::fromLatin1(kNoMicrophone));
    }
    if (turnOn_ && panel_.isEnabled()) {
        turnOn_ = false;
        if (panel_.feedbackText() == QLatin1String(kNoMicrophone)) panel_.setFeedbackText({});
        // A tool hidden meanwhile starts with the microphone off when it is shown again.
        if (takenAway_ && panel_.isVisible()) Turn(true);
        takenAway_ = false;
    }
}

void MicrophoneFollower::Turn(bool on) {
    turning_ = true;
    panel_.turnMicrophone(on);
    turning_ = false;
}

}  // namespace drillbook::platform
