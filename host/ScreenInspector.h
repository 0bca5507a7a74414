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

// Looks at the tool's window the way the learner does: reads what its widgets show, and
// makes mouse clicks and moves on them. The widgets are found by their object names (the
// control names of the exercise window) among the children of the host's window.
class ScreenInspector {
  public:
    // `lessonFolder` ends with "/"; picture paths inside it are given relative to it.
    ScreenInspector(QWidget& hostWindow, std::string lessonFolder);

    // The state of the screen as the driver's dump prints it.
    QJsonObject Dump(IToolTalk* tool) const;

    // A click of the left button on a panel's button ("background", "nav" or "toolbar"),
    // where the learner's pointer would land. False (and nothing clicked) when the button is
    // not on the panel's shown page or is switched off.
    bool PressPanelButton(const QString& panel, const QString& button);
    // Whether the panel has a button of that name, on any page and in any state.
    bool HasPanelButton(const QString& panel, const QString& button) const;
    // The pointer moves onto the panel's button, or off it.
    bool HoverPanelButton(const QString& panel, const QString& button, bool enter);
    // A click in the middle of the named control (btnQues, btnAnswer(0), ...).
    bool ClickControl(const QString& name);
    // A click on a part of the speech panel: "mic", "srmode", "recmode" or "playback".
    bool ClickSpeechPanelPart(const QString& part);

    // The child QObject with that object name, or null.
    QObject* Find(const QString& name) const;

  private:
    QWidget* FindWidget(const QString& name) const;
    QString PanelName(const QString& panel) const;
    // Where a panel's button lies in the host window; nullopt when it cannot be clicked.
    std::optional<QPoint> PanelButtonCentre(const QString& panel, const QString& button) const;
    // Presses and releases the left button at a point of the host window, on whatever
    // widget lies there.
    void ClickAt(const QPoint& hostPoint);
    void MoveTo(const QPoint& hostPoint);
    QString RelativeToLesson(const QString& path) const;
    QJsonObject PanelButtons(const QString& name) const;

    QWidget& host_;
    QString lessonFolder_;
    // The widget under the simulated pointer.
    QPointer<QWidget> hovered_;
};

}  // namespace drillbook::host
