/*
 * Runs a text script against the tool and writes a transcript line by line. Bytes from the input
 * descriptor gather in `pending_`; OnReadable cuts them into lines, RunLine parses each one, and
 * Execute turns it into a call on the tool, a pointer action through `input_`, or a call on the
 * scripted recogniser. A thrown exception becomes an `error` line and sets `failed_`, which
 * decides the exit code, while the script carries on. Events reach the same transcript through
 * hooks set in the constructor and taken out in the destructor, so they appear before the answer
 * of the command that raised them synchronously.
 */
#include "Driver.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMessageBox>
#include <QPixmap>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>
#include <variant>

#include <drillbook/tool/IToolTalk.h>
#include "ComponentLibrary.h"
#include "DriverCommandParser.h"
#include "HostWindow.h"
#include "JsonText.h"
#include "LessonManager.h"
#include "LessonPaths.h"

namespace drillbook::host {
namespace {

using Kind = DriverCommand::Kind;

std::string Number(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// The compact form has no line breaks, which keeps a whole dump on one transcript line.
std::string Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The value at a dotted path ("answers.0.caption") of the dump; undefined when there is none.
QJsonValue At(const QJsonObject& root, const QString& path) {
    // Goes one level down for each part of the path: for "answers.0.caption" it takes a member of
    // the root object, then element 0 of that array, then a member of that element. A part that
    // meets a plain value, such as a number or a string, has nowhere to go and ends in undefined.
    QJsonValue value = root;
    for (const QString& part : path.split('.')) {
        if (value.isObject()) {
            const QJsonObject object = value.toObject();
            if (!object.contains(part)) return QJsonValue(QJsonValue::Undefined);
            value = object.value(part);
        } else if (value.isArray()) {
            bool isIndex = false;
            // The text "-1" parses as a number too, so the range is tested as well as the parse.
            const int index = part.toInt(&isIndex);
            const QJsonArray array = value.toArray();
            if (!isIndex || index < 0 || index >= array.size()) {
                return QJsonValue(QJsonValue::Undefined);
            }
            value = array.at(index);
        } else {
            return QJsonValue(QJsonValue::Undefined);
        }
    }
    return value;
}

std::string JsonText(const QJsonValue& value) {
    // Undefined has no JSON form of its own, so it gets a word here before the value is wrapped.
    // This is what a failed expectation shows for a path that leads nowhere.
    if (value.isUndefined()) return "nothing";
    // A value wrapped in an array serialises alone once the brackets are dropped.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // For the value 5 the text is `[5]`, three bytes, and mid(1, 1) leaves `5`.
    return text.mid(1, text.size() - 2).toStdString();
}

}  // namespace

Driver::Driver(HostWindow& host, const ComponentLibrary& component, const std::string& lessonFolder,
               HostOptions::Recognizer recognizer, bool microphone, int inputFd, std::ostream& out)
    : host_(host),
      component_(component),
      lessonFolder_(lessonFolder),
      recognizer_(recognizer),
      microphone_(microphone),
      inputFd_(inputFd),
      out_(out),
      inspector_(host, lessonFolder),
      input_(DriverInput::ForPlatform(host)) {
    // The sink is a plain function pointer and cannot capture, so the driver travels as the
    // context argument. The destructor has to clear the sink, or a later event would use a
    // destroyed driver.
    component_.SetEventSink(
        [](const char* line, void* context) {
            auto* driver = static_cast<Driver*>(context);
            driver->Print(RelativizeTraceLine(line, driver->lessonFolder_));
        },
        this);
    host_.managerListener = [this](const ManagerEvent& event) { Print(DriverLine(event)); };
    host_.noticeListener = [](const std::string& notice) {
        // Notices about the lesson's files are for the author, not part of the transcript.
        std::fprintf(stderr, "%s\n", notice.c_str());
    };
    // A message box that the tool shows is written down and dismissed.
    qApp->installEventFilter(this);
    // The notifier is a child of this object and is deleted with it.
    notifier_ = new QSocketNotifier(inputFd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Driver::OnReadable);
}

// Takes back what the constructor installed. The sink and the manager listener hold a pointer to
// this driver, and the component and the host window are only referenced here, so both may outlive
// it.
Driver::~Driver() {
    qApp->removeEventFilter(this);
    component_.SetEventSink(nullptr, nullptr);
    host_.managerListener = nullptr;
    host_.noticeListener = nullptr;
}

// Flushes after each line, so whoever reads the other end of a pipe sees an event when it happens
// and not when a buffer fills.
void Driver::Print(const std::string& line) {
    out_ << line << '\n';
    out_.flush();
}

// Installed on the application, so it sees the events of every object in the main thread and needs
// no knowledge of who opens a box. The event is passed on, not swallowed, and the box is shown
// normally.
bool Driver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            Print("messagebox " + JsonQuote(box->text().toStdString()));
            // The box is still being shown at this point, so closing it waits for the next turn of
            // the event loop, which for a modal box is its own. With the box as the timer's
            // context, nothing runs if it is destroyed first.
            QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void Driver::OnReadable() {
    // Commands can run a nested event loop, as Wait does. With the notifier still on, unread input
    // would call this method again in the middle of a command and the script would run out of
    // order.
    notifier_->setEnabled(false);
    char chunk[4096];
    const ssize_t count = ::read(inputFd_, chunk, sizeof chunk);
    // An interrupted read or one with no data yet is not the end of the input, so the method goes
    // back to waiting.
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        notifier_->setEnabled(true);
        return;
    }
    // A chunk can hold several lines or stop inside one. If "show\nwa" arrives first, "show" runs
    // and "wa" stays in `pending_` until the rest of its line comes.
    if (count > 0) pending_.append(chunk, static_cast<std::size_t>(count));
    // Every complete line is run before the event loop gets control back, so a script that
    // arrives at once runs the same way every time: timers fire in waits and commands only.
    std::size_t end;
    while (!finished_ && (end = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        // The line is copied out and removed before it runs, so `pending_` holds only what is
        // still to be done.
        pending_.erase(0, end + 1);
        RunLine(line);
    }
    // Zero is the end of the input, and a read error other than the two above is treated the same
    // way. A last line without a newline still runs before the driver finishes.
    if (count <= 0) {
        if (!pending_.empty() && !finished_) RunLine(std::exchange(pending_, {}));
        Finish();
        return;
    }
    if (!finished_) notifier_->setEnabled(true);
}

// `finished_` is set first, so a second call does nothing. The tool is released while the hooks
// are still in place, so events raised by the release still reach the transcript.
void Driver::Finish() {
    if (finished_) return;
    finished_ = true;
    host_.ReleaseTool();
    // The exit is posted to the event loop and happens after the current handler has returned. The
    // code is worked out now and stored in the lambda, which therefore does not need the driver to
    // be alive.
    QTimer::singleShot(0, qApp, [code = ExitCode()] { QCoreApplication::exit(code); });
}

void Driver::RunLine(const std::string& line) {
    const auto parsed = ParseDriverCommand(line);
    if (const auto* error = std::get_if<DriverParseError>(&parsed)) {
        // A line that cannot be parsed fails the run but does not stop it; the next line is still
        // read and run.
        failed_ = true;
        Print("error " + error->message);
        return;
    }
    const DriverCommand& command = std::get<DriverCommand>(parsed);
    // Blank lines and comments get no answer, so the count of `ok` and `error` lines matches the
    // commands and not the lines of the script.
    if (command.kind == Kind::Nothing) return;
    try {
        Execute(command);
        Print("ok");
    } catch (const std::exception& e) {
        failed_ = true;
        Print(std::string("error ") + e.what());
    }
}

// Asks the host at each use instead of keeping a pointer, because a release command can remove the
// tool between two commands.
IToolTalk& Driver::Tool() const {
    IToolTalk* tool = host_.Tool();
    if (!tool) throw std::runtime_error("no tool object (it was released)");
    return *tool;
}

// Looks the recogniser up for each command, since it may not exist until the tool has got far
// enough to create it.
QObject& Driver::Recognizer() const {
    if (recognizer_ != HostOptions::Recognizer::Scripted) {
        throw std::runtime_error("sr commands need --recognizer scripted");
    }
    QObject* recognizer = inspector_.Find("ScriptedRecognizer");
    if (!recognizer) throw std::runtime_error("the tool has no scripted recogniser (yet)");
    return *recognizer;
}

void Driver::RaiseOnRecognizer(const char* method, QGenericArgument a, QGenericArgument b) {
    // The direct connection runs the method before invokeMethod returns, so its immediate effects
    // come before the command's answer. The call is matched by name and argument types at run
    // time, and a mismatch comes back as false.
    if (!QMetaObject::invokeMethod(&Recognizer(), method, Qt::DirectConnection, a, b)) {
        throw std::runtime_error(std::string("the recogniser cannot ") + method);
    }
}

void Driver::Expect(const DriverCommand& command) {
    const QJsonValue found = At(inspector_.Dump(host_.Tool()), Text(command.name));
    // The wanted value may be a bare number or string, so brackets make it an array document and
    // the first element is taken back out. Types count in the comparison: the text "3" in quotes
    // does not equal the number 3.
    const QJsonDocument wantedDocument =
        QJsonDocument::fromJson(QByteArray::fromStdString("[" + command.value + "]"));
    const QJsonValue wanted = wantedDocument.array().at(0);
    if (found != wanted) {
        throw std::runtime_error("expectation failed: " + command.name + " is " + JsonText(found) +
                                 ", not " + command.value);
    }
}

// A button that is switched off, hidden or on another page takes the command and the click
// lands on nothing, as the learner's would; a button the lesson does not have is a mistake of
// the script, and the run fails.
void Driver::RequirePanelButton(const DriverCommand& command) const {
    if (!inspector_.HasPanelButton(Text(command.panel), Text(command.name))) {
        throw std::runtime_error("the " + command.panel + " panel has no button " +
                                 JsonQuote(command.name));
    }
}

// Separates a control that does not exist, which fails the command, from one that exists but
// cannot be reached, which PointAt only reports as missed.
void Driver::RequireControl(const QString& name, const std::string& otherwise) const {
    if (!inspector_.Find(name)) throw std::runtime_error(otherwise);
}

// Leaves `failed_` alone: a missed control is part of the transcript, and the command is still
// answered with `ok`.
void Driver::Missed(const std::string& name, const std::string& why) {
    Print("missed " + JsonQuote(name) + " " + why);
}

std::optional<QPoint> Driver::PointAt(const std::optional<ScreenInspector::Aim>& aim,
                                      const std::string& name) {
    if (!aim) {
        Missed(name, "hidden");
        return std::nullopt;
    }
    // The pointer moves before anything is judged, because handlers for the move can hide, cover
    // or remove the control. What lies at the point is therefore asked afterwards.
    input_->MoveTo(aim->point);
    if (!aim->control) {
        // The move's handlers took it down.
        Missed(name, "hidden");
        return std::nullopt;
    }
    const DriverInput::Target target = input_->At(aim->point);
    using Instead = DriverInput::Target::Instead;
    if (target.instead == Instead::OffTheScreen) {
        // There is nowhere to click.
        Missed(name, "off the screen");
        return std::nullopt;
    }
    // From here on a miss is reported but the point is still returned, so a click goes to whatever
    // really is there. Only a hidden control or a point off the screen stops it.
    if (target.instead == Instead::AnotherWindow) {
        Missed(name, "covered by another window");
    } else if (target.widget != aim->control) {
        // Pictures and labels on a panel are its children, and lie over its buttons.
        QString cover = target.widget->objectName();
        // A covering widget without an object name is reported by its class, for example QLabel.
        if (cover.isEmpty()) cover = target.widget->metaObject()->className();
        Missed(name, "covered " + JsonQuote(cover.toStdString()));
    } else if (!target.widget->isEnabled()) {
        Missed(name, "disabled");
    }
    return aim->point;
}

// Focus calls PointAt alone, so it moves and reports in the same way but does not click.
void Driver::ClickOn(const std::optional<ScreenInspector::Aim>& aim, const std::string& name) {
    if (const auto point = PointAt(aim, name)) input_->Click(*point);
}

void Driver::FlipSwitch(const char* part, const char* property, bool on) {
    // A switch that already stands as asked is left alone, as a learner would.
    const QObject* panel = inspector_.Find("SpeechPanel");
    // A click only toggles, so clicking a switch that already stands as asked would turn it the
    // wrong way.
    if (panel && panel->property(property).toBool() == on) return;
    ClickOn(inspector_.AimAtSpeechPanelPart(part), part);
}

// Returning normally means `ok` and throwing means `error`; both are printed by RunLine, so a case
// prints only its own `value`, `state` or `missed` line.
void Driver::Execute(const DriverCommand& command) {
    const QString name = Text(command.name);
    switch (command.kind) {
        case Kind::Nothing:
            return;
        case Kind::Startup:
            return Tool().IToolTalk_Startup();
        case Kind::Show:
            return Tool().IToolTalk_Show();
        case Kind::Hide:
            return Tool().IToolTalk_Hide();
        case Kind::Shutdown:
            return Tool().IToolTalk_Shutdown();
        case Kind::Release:
            // Called only for its exception: releasing a tool that is already gone is an error,
            // not a silent success.
            Tool();
            return host_.ReleaseTool();
        case Kind::Move: {
            const auto& n = command.numbers;
            // Values that were not given become nullopt, which is different from 0. With the
            // numbers 10 and 20, left is 10, top is 20, and width and height are passed as absent.
            const auto optional = [&n](std::size_t i) {
                return i < n.size() ? std::optional<float>(static_cast<float>(n[i])) : std::nullopt;
            };
            return Tool().IToolTalk_Move(static_cast<float>(n.at(0)), optional(1), optional(2),
                                         optional(3));
        }
        case Kind::Get: {
            IToolTalk& tool = Tool();
            // The id is text and is printed quoted; the other properties are floats and share the
            // numeric path below.
            if (command.name == "id") return Print("value " + JsonQuote(tool.IToolTalk_ID()));
            float value = 0;
            if (command.name == "left") value = tool.IToolTalk_Left();
            if (command.name == "top") value = tool.IToolTalk_Top();
            if (command.name == "width") value = tool.IToolTalk_Width();
            if (command.name == "height") value = tool.IToolTalk_Height();
            return Print("value " + Number(value));
        }
        case Kind::Set: {
            IToolTalk& tool = Tool();
            const auto value = static_cast<float>(command.numbers.at(0));
            if (command.name == "left") tool.IToolTalk_SetLeft(value);
            if (command.name == "top") tool.IToolTalk_SetTop(value);
            if (command.name == "width") tool.IToolTalk_SetWidth(value);
            if (command.name == "height") tool.IToolTalk_SetHeight(value);
            return;
        }
        case Kind::SetNavEnabled:
            return Tool().IToolTalk_SetNavEnabled(command.name, command.flag);
        case Kind::SetToolbarEnabled:
            return Tool().IToolTalk_SetToolbarEnabled(command.name, command.flag);
        case Kind::QueryNavEnabled:
            return Print(std::string("value ") +
                         (Tool().IToolTalk_NavEnabled(command.name) ? "1" : "0"));
        case Kind::QueryToolbarEnabled:
            return Print(std::string("value ") +
                         (Tool().IToolTalk_ToolbarEnabled(command.name) ? "1" : "0"));
        case Kind::Press:
            RequirePanelButton(command);
            return ClickOn(inspector_.AimAtPanelButton(Text(command.panel), name), command.name);
        case Kind::Focus:
            RequirePanelButton(command);
            PointAt(inspector_.AimAtPanelButton(Text(command.panel), name), command.name);
            return;
        case Kind::Blur:
            RequirePanelButton(command);
            // A hidden button is reported and the pointer stays where it is.
            if (!inspector_.AimAtPanelButton(Text(command.panel), name)) {
                return Missed(command.name, "hidden");
            }
            // Off the button: to the host window's top-left corner, outside the tool.
            return input_->MoveTo(QPoint(0, 0));
        case Kind::ClickQuestion:
            RequireControl("btnQues", "there is no question button");
            return ClickOn(inspector_.AimAtControl("btnQues"), "btnQues");
        case Kind::ClickAnswer: {
            // The index becomes part of the object name: 2 gives `btnAnswer(2)`.
            const QString answer = QString("btnAnswer(%1)").arg(command.integers.at(0));
            RequireControl(answer,
                           "there is no answer button " + std::to_string(command.integers.at(0)));
            return ClickOn(inspector_.AimAtControl(answer), answer.toStdString());
        }
        case Kind::Mic:
            return FlipSwitch("mic", "micOn", command.flag);
        case Kind::SrMode:
            return FlipSwitch("srmode", "srMode", command.flag);
        case Kind::RecMode:
            return FlipSwitch("recmode", "recMode", command.flag);
        case Kind::Playback:
            return ClickOn(inspector_.AimAtSpeechPanelPart("playback"), "playback");
        case Kind::SrSpeechStarted:
            return RaiseOnRecognizer("raiseSpeechStarted");
        case Kind::SrAudioLevel:
            // Q_ARG records the type by its written name, which must match the parameter type of
            // the invoked method, hence `int` here.
            return RaiseOnRecognizer("raiseAudioLevel", Q_ARG(int, command.integers.at(0)));
        case Kind::SrRecordingFinished:
            return RaiseOnRecognizer("raiseRecordingFinished", Q_ARG(int, command.integers.at(0)),
                                     Q_ARG(int, command.integers.at(1)));
        case Kind::SrResult:
            return RaiseOnRecognizer("raiseRecognitionResult", Q_ARG(int, command.integers.at(0)),
                                     Q_ARG(QString, name));
        case Kind::SrPlaybackFinished:
            return RaiseOnRecognizer("raisePlaybackFinished");
        case Kind::SrConnectResult:
            return RaiseOnRecognizer("setConnectResult", Q_ARG(bool, command.flag));
        case Kind::SrHear:
            return RaiseOnRecognizer("hear", Q_ARG(QString, name));
        case Kind::Say: {
            if (recognizer_ == HostOptions::Recognizer::Scripted) {
                throw std::runtime_error(
                    "say needs a real recogniser (--recognizer pocketsphinx "
                    "or whisper)");
            }
            if (microphone_) {
                throw std::runtime_error(
                    "with --microphone the recogniser hears the sound server; play into it");
            }
            // A relative name is resolved against the current folder, and the absolute path is
            // stored in the environment. The setting stays for the whole process until another
            // `say` replaces it.
            const QFileInfo file(name);
            if (!file.isFile()) throw std::runtime_error("no such sound file " + command.name);
            // The real recogniser takes its next capture from this file instead of the
            // microphone.
            qputenv("DRILLBOOK_SR_CAPTURE_WAV", file.absoluteFilePath().toLocal8Bit());
            return;
        }
        case Kind::VideoEnd: {
            QObject* video = inspector_.Find("Orvmovie");
            // A missing video object and one that has no such method give the same error.
            if (!video || !QMetaObject::invokeMethod(video, "endVideo", Qt::DirectConnection)) {
                throw std::runtime_error("there is no intro video to end");
            }
            return;
        }
        case Kind::Wait: {
            // The nested loop lets timers, painting and sounds go on while the script stands
            // still. No further command can start in it, because OnReadable has switched the
            // notifier off.
            QEventLoop loop;
            QTimer::singleShot(command.integers.at(0), &loop, &QEventLoop::quit);
            loop.exec();
            return;
        }
        case Kind::Dump:
            return Print("state " + Compact(inspector_.Dump(host_.Tool())));
        case Kind::Screenshot:
            // Pending layouts first (new toolbar buttons), as the person would see them; no
            // other event runs, so no timer fires here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            // The format is fixed to PNG whatever the file's extension says.
            if (!host_.grab().save(name, "PNG")) {
                throw std::runtime_error("cannot write the screenshot " + command.name);
            }
            return;
        case Kind::Expect:
            return Expect(command);
    }
}

}  // namespace drillbook::host
