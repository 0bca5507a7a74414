#pragma once

#include <QObject>

class QWidget;

namespace drillbook::platform {

// Whether the microphone that a form's recogniser captures from is there: the recogniser says
// so, and the form's speech panel shows it. One per form, a child of the form's widget, so the
// two find each other through the form they are made on. Signals are raised on the form's
// thread.
class MicrophonePresence : public QObject {
    Q_OBJECT

  public:
    // The form's own, made at its first use.
    static MicrophonePresence& Of(QWidget& form);

  signals:
    // Nothing can be captured: no sound server answers, or it has no source to capture from.
    void lost();
    // A source can be captured from again.
    void back();

  private:
    explicit MicrophonePresence(QWidget& form);
};

}  // namespace drillbook::platform
