#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "DriverCommand.h"
#include "DriverInput.h"
#include "HostOptions.h"
#include "ScreenInspector.h"

class QSocketNotifier;

namespace drillbook::host {

class HostWindow;
class ComponentLibrary;
struct ManagerEvent;

// The scripted driver: reads commands from a file descriptor, one a line, carries each out
// on the tool and its window as a learner or a host would, and writes what happens as lines
// to `out`: the events (manager calls, sounds, recogniser operations, message boxes) as they
// happen, then "ok" or "error <text>" for the command. When the input ends, the tool object
// is released and the application quits with ExitCode().
class Driver : public QObject {
    Q_OBJECT

  public:
    // `lessonFolder`: the canonical folder of the lesson the host opens, ending with "/".
    // `microphone`: the real recogniser listens to the sound server, not to `say`.
    Driver(HostWindow& host, const ComponentLibrary& component, const std::string& lessonFolder,
           HostOptions::Recognizer recognizer, bool microphone, int inputFd, std::ostream& out);
    ~Driver() override;

    // 0 when every command was carried out and every expectation held, 1 otherwise.
    int ExitCode() const { return failed_ ? 1 : 0; }
    // Writes one line of the transcript.
    void Print(const std::string& line);

  private:
    void OnReadable();
    void RunLine(const std::string& line);
    // Carries a command out; std::runtime_error says why it could not be.
    void Execute(const DriverCommand& command);
    void Finish();
    IToolTalk& Tool() const;
    QObject& Recognizer() const;
    void RaiseOnRecognizer(const char* method, QGenericArgument a = QGenericArgument(),
                           QGenericArgument b = QGenericArgument());
    void Expect(const DriverCommand& command);
    // Throw when the command names a panel button, or a control, that the tool does not have.
    void RequirePanelButton(const DriverCommand& command) const;
    void RequireControl(const QString& name, const std::string& otherwise) const;
    // Moves the pointer to the control's middle, and writes `missed NAME ...` when a person's
    // pointer would not reach the control there (hidden, covered, disabled, off the screen);
    // the point to click at, or nullopt when there is none.
    std::optional<QPoint> PointAt(const std::optional<ScreenInspector::Aim>& aim,
                                  const std::string& name);
    // A left click where PointAt put the pointer, when it found a point.
    void ClickOn(const std::optional<ScreenInspector::Aim>& aim, const std::string& name);
    void Missed(const std::string& name, const std::string& why);
    // Clicks a switch of the speech panel unless its property already is `on`.
    void FlipSwitch(const char* part, const char* property, bool on);
    bool eventFilter(QObject* watched, QEvent* event) override;

    HostWindow& host_;
    const ComponentLibrary& component_;
    std::string lessonFolder_;
    HostOptions::Recognizer recognizer_;
    bool microphone_;
    int inputFd_;
    std::ostream& out_;
    ScreenInspector inspector_;
    std::unique_ptr<DriverInput> input_;
    QSocketNotifier* notifier_ = nullptr;
    std::string pending_;
    bool failed_ = false;
    bool finished_ = false;
};

}  // namespace drillbook::host
