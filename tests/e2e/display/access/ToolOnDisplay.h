#pragma once

// drillbook-host's window on the sample lesson in this process, on the private X server,
// with the keyboard's place and the host's log at hand, for tests of the window as a
// keyboard user and a screen reader use it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>

#include <memory>

#include "ComponentLibrary.h"
#include "HostWindow.h"
#include "ScreenAccess.h"
#include "host/TestFolders.h"

namespace drillbook::e2e {

// The component's widgets are reached as a host reaches them, by their names and what their
// meta-objects offer: the component has its own copy of their classes.
inline bool Is(const QWidget* widget, const char* className) {
    return widget && QLatin1String(widget->metaObject()->className()) ==
                         QLatin1String("drillbook::platform::") + QLatin1String(className);
}

template <typename T, typename... Args>
T Ask(QWidget* widget, const char* method, Args... args) {
    T answer{};
    // Named by its type's own name: Q_RETURN_ARG would name it "T".
    const bool asked = QMetaObject::invokeMethod(
        widget, method, Qt::DirectConnection,
        QReturnArgument<T>(QMetaType::fromType<T>().name(), answer), args...);
    EXPECT_TRUE(asked) << widget->objectName().toStdString() << " has no " << method;
    return answer;
}

inline QStringList ShownButtons(QWidget* panel) { return Ask<QStringList>(panel, "shownButtons"); }
inline QString FocusedButton(QWidget* panel) { return Ask<QString>(panel, "focusedButton"); }
inline QRect ButtonRect(QWidget* panel, const QString& name) {
    return Ask<QRect>(panel, "buttonRect", Q_ARG(QString, name));
}
inline QRect PartRect(QWidget* speech, const QString& part) {
    return Ask<QRect>(speech, "partRect", Q_ARG(QString, part));
}
// The speech panel's part that has the keyboard focus: 0 the microphone, 2 recognition mode.
inline int FocusedPart(QWidget* speech) { return Ask<int>(speech, "focusedPart"); }

inline const host::ComponentLibrary& Component() {
    static const host::ComponentLibrary library({DRILLBOOK_COMPONENT});
    return library;
}

// The host's window on the sample lesson, its tool started, with the host's log in a file.
class ToolOnDisplay : public ::testing::Test {
  protected:
    ToolOnDisplay() : runtimeEnv("XDG_RUNTIME_DIR", runtime.Path().string()) {}

    void SetUp() override {
        window = std::make_unique<host::HostWindow>(Component(), false);
        logFile = QString::fromStdString((runtime.Path() / "host.log").string());
        ASSERT_TRUE(window->SetLogFile(logFile));
        // What the tool does (the sounds it plays) goes to the log, as drillbook-host's --log
        // has it.
        Component().SetEventSink(
            [](const char* line, void* context) {
                static_cast<host::HostWindow*>(context)->LogToolEvent(line);
            },
            window.get());
        window->move(0, 0);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == window.get(); }))
            << "the host's window never became active";
        ASSERT_TRUE(window->OpenLesson(DRILLBOOK_SAMPLE_LESSON));
        ASSERT_TRUE(window->StartTool());
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == "frmDrillbook") form = widget;
        }
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override {
        Component().SetEventSink(nullptr, nullptr);
        if (window) window->CloseLesson();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget* Control(const char* name) const { return form->findChild<QWidget*>(name); }
    QWidget* Background() const { return Control("rosBackground"); }

    // Skips the intro with Esc and waits until the set buttons take input.
    void StartOnTheSets() {
        TheDisplay().Key("Escape");
        ASSERT_TRUE(SetsOffered())
            << "the set selection never started; the form is "
            << (form->isEnabled() ? "enabled" : "disabled") << ", the buttons offered "
            << ShownButtons(Background()).join(", ").toStdString() << " of "
            << Ask<QStringList>(Background(), "buttonNames").join(", ").toStdString();
    }
    bool SetsOffered() const {
        return PumpUntil(
            [&] { return form->isEnabled() && ShownButtons(Background()).contains("btnSet1"); },
            20000);
    }
    // Presses Space on set 1, reached with Tab from the start, and waits for its question.
    void ChooseSetOne() {
        ASSERT_EQ(Tab(), "rosBackground/btnSet1");
        TheDisplay().Key("space");
        ASSERT_TRUE(PumpUntil([&] {
            QWidget* question = Control("btnQues");
            return form->isEnabled() && question->isVisible() &&
                   question->property("clickable").toBool();
        })) << "set 1 brought no question";
    }

    // Where the keyboard focus is: a control's designed name, and a panel's focused button.
    static QString Place() {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return "nowhere";
        if (Is(focus, "ButtonPanelWidget")) return focus->objectName() + "/" + FocusedButton(focus);
        return focus->objectName();
    }
    // Types a key and waits until the focus has moved; where it is then.
    static QString Move(const char* keysym, const char* held = nullptr) {
        const QString before = Place();
        TheDisplay().Key(keysym, held);
        PumpUntil([&] { return Place() != before; }, 3000);
        return Place();
    }
    static QString Tab() { return Move("Tab"); }

    // Where the focused control shows its focus, in screen pixels.
    static QRect FocusedArea() {
        QWidget* focus = QApplication::focusWidget();
        if (Is(focus, "ButtonPanelWidget")) {
            return ButtonRect(focus, FocusedButton(focus))
                .translated(focus->mapToGlobal(QPoint(0, 0)));
        }
        if (Is(focus, "SpeechPanelWidget")) {
            // The part with the focus, inside the cell's one-pixel margin.
            return PartRect(focus, "mic")
                .adjusted(1, 1, -1, -1)
                .translated(focus->mapToGlobal(QPoint(0, 0)));
        }
        return focus ? QRect(focus->mapToGlobal(QPoint(0, 0)), focus->size()) : QRect();
    }

    QStringList LogLines() const {
        QFile file(logFile);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    bool Logged(const QString& text, qsizetype after) const {
        return PumpUntil([&] { return LogLines().mid(after).join('\n').contains(text); }, 5000);
    }

    host::testing_support::TempFolder runtime;
    host::testing_support::ScopedEnv runtimeEnv;
    std::unique_ptr<host::HostWindow> window;
    QString logFile;
    QWidget* form = nullptr;
};

}  // namespace drillbook::e2e
