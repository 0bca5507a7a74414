#pragma once

#include <QJsonObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QObject;

namespace drillbook {
class IToolTalk;
}

namespace drillbook::host {

// Looks at the tool's window the way the learner does: reads what its widgets show, and finds
// where on the window the pointer goes to reach a control (DriverInput moves and clicks). The
// widgets are found by their object names (the control names of the exercise window) among the
// children of the host's window.
class ScreenInspector {
  public:
    // `lessonFolder` ends with "/"; picture paths inside it are given relative to it.
    ScreenInspector(QWidget& hostWindow, std::string lessonFolder);

    // The state of the screen as the driver's dump prints it.
    QJsonObject Dump(IToolTalk* tool) const;

    // Where the learner's pointer goes for a control: the widget and the point of the host
    // window at the control's middle.
    struct Aim {
        QPointer<QWidget> control;
        QPoint point;
    };
    // A panel's button ("background", "nav" or "toolbar"); nullopt when the button is not on
    // the panel's shown page, is switched off, or the panel is hidden.
    std::optional<Aim> AimAtPanelButton(const QString& panel, const QString& button) const;
    // Whether the panel has a button of that name, on any page and in any state.
    bool HasPanelButton(const QString& panel, const QString& button) const;
    // The named control (btnQues, btnAnswer(0), ...); nullopt when it is hidden.
    std::optional<Aim> AimAtControl(const QString& name) const;
    // A part of the speech panel: "mic", "srmode", "recmode" or "playback"; nullopt when the
    // panel is hidden.
    std::optional<Aim> AimAtSpeechPanelPart(const QString& part) const;

    // The child QObject with that object name, or null.
    QObject* Find(const QString& name) const;

  private:
    QWidget* FindWidget(const QString& name) const;
    QString PanelName(const QString& panel) const;
    QString RelativeToLesson(const QString& path) const;
    QJsonObject PanelButtons(const QString& name) const;

    QWidget& host_;
    QString lessonFolder_;
};

}  // namespace drillbook::host
