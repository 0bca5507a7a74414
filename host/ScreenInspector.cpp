/*
 * Reads the tool's window into one JSON object and works out where a pointer must go to reach a
 * control. Widgets are looked up by object name afresh on each call, so a dump still completes
 * when some are missing and gives defaults in their place. Panels, answers and the speech panel
 * are queried through Qt properties and invokeMethod, which ties this code to their names and not
 * to their classes. A name changed in a widget therefore still compiles here but reads as a
 * default. Aim points are in the host window's coordinates.
 */
#include "ScreenInspector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QJsonArray>
#include <QLabel>
#include <QMetaObject>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <exception>

#include <drillbook/tool/IToolTalk.h>

namespace drillbook::host {
namespace {

constexpr int kAnswerButtons = 3;
// These strings are both the object names searched for and the keys of the dump. The lookup is
// case-sensitive, so the lower-case "cover" of the last one matters.
const char* const kCovers[] = {"imgSet2Cover", "imgSet3Cover", "imgSet4Cover", "imgSet5cover"};

QVariant Property(const QObject* object, const char* name) {
    return object ? object->property(name) : QVariant();
}

// Qt counts a widget as visible only when its ancestors are shown too, so hiding the form turns
// its controls false as well.
bool Visible(const QWidget* widget) { return widget && widget->isVisible(); }

// The text a control shows: its "caption" property, or a label's or button's own text.
QString Caption(const QWidget* widget) {
    if (!widget) return {};
    // A "caption" property wins even when it is empty; the label or button text is used only when
    // the property does not exist.
    const QVariant caption = widget->property("caption");
    if (caption.isValid()) return caption.toString();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return {};
}

// `otherwise` applies only when the property is missing; one that is present and false stays
// false.
bool Flag(const QObject* object, const char* name, bool otherwise = false) {
    const QVariant value = Property(object, name);
    return value.isValid() ? value.toBool() : otherwise;
}

// Taking the getter as a member pointer lets one guard serve the four geometry values. A null tool
// and a getter that throws a std::exception both give 0, so the dump goes on.
double TwipsOr(IToolTalk* tool, float (IToolTalk::*get)()) {
    try {
        return tool ? static_cast<double>((tool->*get)()) : 0.0;
    } catch (const std::exception&) {
        return 0.0;
    }
}

// The application's mouse pointer: 0 the window's own, 11 the hourglass, 99 an icon.
int MousePointer() {
    const QCursor* cursor = QApplication::overrideCursor();
    // Null means that no override cursor is set for the application.
    if (!cursor) return 0;
    if (cursor->shape() == Qt::WaitCursor || cursor->shape() == Qt::BusyCursor) return 11;
    if (cursor->shape() == Qt::BitmapCursor) return 99;
    return 0;
}

}  // namespace

ScreenInspector::ScreenInspector(QWidget& hostWindow, std::string lessonFolder)
    : host_(hostWindow), lessonFolder_(QString::fromStdString(lessonFolder)) {}

QObject* ScreenInspector::Find(const QString& name) const {
    return host_.findChild<QObject*>(name);
}

QWidget* ScreenInspector::FindWidget(const QString& name) const {
    return host_.findChild<QWidget*>(name);
}

// A name other than "background" and "nav", even a misspelt one, means the toolbar.
QString ScreenInspector::PanelName(const QString& panel) const {
    if (panel == "background") return "rosBackground";
    if (panel == "nav") return "rosNav";
    return "rosToolbar";
}

QString ScreenInspector::RelativeToLesson(const QString& path) const {
    // With the folder "/l/unit1/", "/l/unit1/pics/a.png" becomes "pics/a.png", while
    // "/l/unit10/a.png" stays whole because the prefix includes the slash.
    if (!lessonFolder_.isEmpty() && path.startsWith(lessonFolder_)) {
        return path.mid(lessonFolder_.size());
    }
    return path;
}

QJsonObject ScreenInspector::PanelButtons(const QString& name) const {
    QJsonObject buttons;
    QObject* panel = Find(name);
    QStringList names;
    // invokeMethod returns false when the panel has no such invokable method; the result is then
    // an empty object, as for a missing panel.
    if (!panel ||
        !QMetaObject::invokeMethod(panel, "buttonNames", Q_RETURN_ARG(QStringList, names))) {
        return buttons;
    }
    for (const QString& button : names) {
        // Stays -1 when the call fails, the same value HasPanelButton takes to mean that there is
        // no such button.
        int state = -1;
        QMetaObject::invokeMethod(panel, "buttonState", Q_RETURN_ARG(int, state),
                                  Q_ARG(QString, button));
        buttons.insert(button, state);
    }
    return buttons;
}

QJsonObject ScreenInspector::Dump(IToolTalk* tool) const {
    const QWidget* form = FindWidget("frmDrillbook");
    QJsonObject state;
    state["window"] = QJsonObject{
        {"visible", Visible(form)},
        {"enabled", form && form->isEnabled()},
        {"left", TwipsOr(tool, &IToolTalk::IToolTalk_Left)},
        {"top", TwipsOr(tool, &IToolTalk::IToolTalk_Top)},
        {"width", TwipsOr(tool, &IToolTalk::IToolTalk_Width)},
        {"height", TwipsOr(tool, &IToolTalk::IToolTalk_Height)},
    };
    state["mousePointer"] = MousePointer();

    const QWidget* prompt = FindWidget("lblPrompt");
    state["prompt"] = QJsonObject{{"caption", Caption(prompt)}, {"visible", Visible(prompt)}};
    const QWidget* question = FindWidget("btnQues");
    state["question"] = QJsonObject{{"caption", Caption(question)},
                                    {"visible", Visible(question)},
                                    {"clickable", Flag(question, "clickable")}};
    const QWidget* number = FindWidget("lblQuesNum");
    state["number"] = QJsonObject{{"caption", Caption(number)}, {"visible", Visible(number)}};

    QJsonArray answers;
    for (int i = 0; i < kAnswerButtons; ++i) {
        // Gives "btnAnswer(0)" to "btnAnswer(2)"; the parentheses are part of the object name.
        const QWidget* answer = FindWidget(QString("btnAnswer(%1)").arg(i));
        answers.append(QJsonObject{
            {"caption", Caption(answer)},
            {"visible", Visible(answer)},
            {"clickable", Flag(answer, "clickable")},
            {"picture", Flag(answer, "hasPicture")},
            {"startFontColor", Property(answer, "startFontColor").toDouble()},
        });
    }
    state["answers"] = answers;

    const QObject* background = Find("rosBackground");
    state["background"] =
        QJsonObject{{"picture", RelativeToLesson(Property(background, "pictureFile").toString())},
                    {"buttons", PanelButtons("rosBackground")}};
    state["nav"] = QJsonObject{{"buttons", PanelButtons("rosNav")}};
    state["toolbar"] = QJsonObject{{"buttons", PanelButtons("rosToolbar")}};
    state["photo"] = QJsonObject{{"visible", Visible(FindWidget("imgPhoto"))}};
    QJsonObject covers;
    for (const char* cover : kCovers) covers.insert(cover, Visible(FindWidget(cover)));
    state["covers"] = covers;
    const QWidget* video = FindWidget("Orvmovie");
    // The widget's own enabled state stands in only when it has no "playerEnabled" property.
    state["video"] =
        QJsonObject{{"visible", Visible(video)},
                    {"enabled", Flag(video, "playerEnabled", video && video->isEnabled())}};

    const QWidget* speech = FindWidget("SpeechPanel");
    state["speech"] = QJsonObject{
        {"visible", Visible(speech)},
        {"status", Property(speech, "status").toInt()},
        {"feedback", Property(speech, "feedbackText").toString()},
        {"micOn", Flag(speech, "micOn")},
        {"srMode", Flag(speech, "srMode")},
        {"recMode", Flag(speech, "recMode")},
        {"srModeEnabled", Flag(speech, "srModeEnabled")},
        {"recModeButEnabled", Flag(speech, "recModeButEnabled")},
        {"playBackEnabled", Flag(speech, "playBackEnabled")},
    };
    return state;
}

std::optional<ScreenInspector::Aim> ScreenInspector::AimAtPanelButton(const QString& panel,
                                                                      const QString& button) const {
    QWidget* widget = FindWidget(PanelName(panel));
    QRect rect;
    // The order matters: `rect` is filled by the invokeMethod call, so isEmpty() can be judged
    // only after it. An empty rectangle means there is nothing to point at.
    if (!widget || !widget->isVisible() ||
        !QMetaObject::invokeMethod(widget, "buttonRect", Q_RETURN_ARG(QRect, rect),
                                   Q_ARG(QString, button)) ||
        rect.isEmpty()) {
        return std::nullopt;
    }
    // mapTo needs host_ to be an ancestor, which the search among its children provides. A button
    // at (10,20) sized 40x30 has its centre at (29,34); in a panel at (100,50) of the host the aim
    // is (129,84).
    return Aim{widget, widget->mapTo(&host_, rect.center())};
}

// Visibility is not checked, so a button of a hidden panel is found too.
bool ScreenInspector::HasPanelButton(const QString& panel, const QString& button) const {
    QObject* widget = Find(PanelName(panel));
    int state = -1;
    return widget &&
           QMetaObject::invokeMethod(widget, "buttonState", Q_RETURN_ARG(int, state),
                                     Q_ARG(QString, button)) &&
           state != -1;
}

std::optional<ScreenInspector::Aim> ScreenInspector::AimAtControl(const QString& name) const {
    QWidget* widget = FindWidget(name);
    // Only visibility counts; a disabled control still gets an aim.
    if (!widget || !widget->isVisible()) return std::nullopt;
    return Aim{widget, widget->mapTo(&host_, widget->rect().center())};
}

std::optional<ScreenInspector::Aim> ScreenInspector::AimAtSpeechPanelPart(
    const QString& part) const {
    QWidget* panel = FindWidget("SpeechPanel");
    QRect rect;
    if (!panel || !panel->isVisible() ||
        !QMetaObject::invokeMethod(panel, "partRect", Q_RETURN_ARG(QRect, rect),
                                   Q_ARG(QString, part)) ||
        rect.isEmpty()) {
        return std::nullopt;
    }
    return Aim{panel, panel->mapTo(&host_, rect.center())};
}

}  // namespace drillbook::host
