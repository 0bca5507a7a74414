// drillbook-host's window on the sample lesson, used from the keyboard and read by a screen
// reader in a process of its own over the AT-SPI bus, as Orca reads it: what the reader
// finds in the tree and what it hears, with what the objects say when it asks back.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "OutsideReader.h"
#include "PrivateSoundServer.h"
#include "ToolOnDisplay.h"

namespace drillbook::e2e {
namespace {

class OutsideReaderTest : public ToolOnDisplay {
  protected:
    QString Caption(const QString& control) const {
        return form->findChild<QWidget*>(control)->property("caption").toString().simplified();
    }
    // Tabs until the focus is on `place`; false when Tab came round without reaching it.
    bool TabTo(const QString& place) const {
        for (int i = 0; i < 30; ++i) {
            if (Place() == place) return true;
            Tab();
        }
        return false;
    }
    // Waits for the window to take input again after what a key started.
    void WaitForInput() const {
        PumpUntil([&] { return !form->isEnabled(); }, 500);
        PumpUntil([&] { return form->isEnabled(); }, 10000);
    }
};

bool IsFocus(const HeardEvent& event) {
    return event.type.startsWith("focus:") ||
           (event.type == "object:state-changed:focused" && event.detail1 == 1);
}

// The object that has the focus last, as the focus events tell it; "none" before any.
QString LastFocus(OutsideListener& listener) {
    QString last = "none";
    for (const HeardEvent& event : listener.Events()) {
        if (IsFocus(event)) last = event.object.role + " " + event.object.name;
    }
    return last;
}

// Each control is read by what it shows: a button by its caption, described by its tooltip;
// each answer's box named after that answer; the speech switches buttons with a Toggle
// action, checked while on (Qt 6.4's bridge has no toggle button or switch role, and no
// checkable state).
TEST_F(OutsideReaderTest, EachControlIsReadByItsCaptionAndDescribedByItsTooltip) {
    StartOnTheSets();
    ChooseSetOne();
    struct Row {
        QString role;
        QString name;
        QString description;
    };
    const std::vector<Row> rows{
        {"push button", "Set 1", "At the station"},
        {"push button", "Set 3", "Days and times"},
        {"push button", "Help", "How this lesson works"},
        {"push button", "Main Menu", "Back to the list of lessons"},
        {"push button", "Next", "Next question"},
        {"check box", "Choose: " + Caption("btnAnswer(0)"), "Choose this answer"},
        {"check box", "Choose: " + Caption("btnAnswer(1)"), "Choose this answer"},
        {"check box", "Choose: " + Caption("btnAnswer(2)"), "Choose this answer"},
        {"push button", "Microphone", "Microphone on or off"},
        {"push button", "Recognition mode", "Answer by speaking"},
    };
    const std::vector<ReadObject> tree = ReadTree();
    ASSERT_FALSE(tree.empty()) << "the reader found no tree";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const ReadObject found = Find(tree, row.role, row.name);
        EXPECT_NE(found.path, "missing");
        if (!row.description.isEmpty()) {
            EXPECT_EQ(found.description, row.description);
        }
    }
    EXPECT_TRUE(Find(tree, "push button", "Microphone").actions.contains("Toggle"));
    EXPECT_FALSE(Find(tree, "push button", "Microphone").Has("checked"));
    ASSERT_TRUE(TabTo("SpeechPanel"));
    TheDisplay().Key("space");
    ASSERT_TRUE(PumpUntil([&] { return Control("SpeechPanel")->property("micOn").toBool(); }));
    EXPECT_TRUE(Find(ReadTree(), "push button", "Microphone").Has("checked"));
}

// Tab into a panel, and Space on an answer's box, leave the reader's focus on the control,
// never on the panel that paints it.
TEST_F(OutsideReaderTest, TheFocusStaysOnTheControl) {
    StartOnTheSets();
    OutsideListener listener;
    ASSERT_TRUE(listener.Ready()) << "the reader did not start listening";
    ASSERT_EQ(Tab(), "rosBackground/btnSet1");
    Pump(500);
    EXPECT_EQ(LastFocus(listener), "push button Set 1");
    Move("Tab", "Shift_L");
    ChooseSetOne();
    ASSERT_TRUE(TabTo("SpeechPanel"));
    Pump(500);
    EXPECT_EQ(LastFocus(listener), "push button Microphone");
    ASSERT_TRUE(TabTo("rosBackground/btnCheckBox1"));
    const QString box = "check box Choose: " + Caption("btnAnswer(0)");
    Pump(500);
    EXPECT_EQ(LastFocus(listener), box);
    TheDisplay().Key("space");
    WaitForInput();
    Pump(500);
    EXPECT_EQ(LastFocus(listener), box);
}

// Each verdict reaches the reader as an event whose object says it when the reader asks
// back, and it can still be read after the drill has moved on.
TEST_F(OutsideReaderTest, EveryVerdictIsHeardWithItsText) {
    StartOnTheSets();
    ChooseSetOne();
    OutsideListener listener;
    ASSERT_TRUE(listener.Ready()) << "the reader did not start listening";
    QStringList heard;
    const char* const boxes[] = {"btnCheckBox1", "btnCheckBox2", "btnCheckBox3"};
    for (int i = 0; i < 3; ++i) {
        const char* box = boxes[i];
        SCOPED_TRACE(box);
        const QString answer = Caption(QString("btnAnswer(%1)").arg(i));
        ASSERT_TRUE(TabTo(QString("rosBackground/") + box));
        listener.Clear();
        TheDisplay().Key("space");
        const std::optional<HeardEvent> verdict = listener.WaitFor(
            [](const HeardEvent& event) {
                return event.object.name == "Right answer" || event.object.name == "Wrong answer";
            },
            10000);
        ASSERT_TRUE(verdict) << "no verdict heard";
        const QString text = verdict->object.name;
        heard << text;
        EXPECT_TRUE(listener.WaitFor([&](const HeardEvent& event) {
            return event.type == "object:state-changed:checked" && event.detail1 == 1 &&
                   event.object.role == "check box" && event.object.name == "Choose: " + answer;
        })) << "the box of "
            << answer.toStdString() << " was not heard checked";
        WaitForInput();
        Pump(300);
        EXPECT_NE(Find(ReadTree(), verdict->object.role, text).path, "missing")
            << "the verdict could not be read after the drill moved on";
    }
    EXPECT_TRUE(heard.contains("Right answer")) << heard.join(", ").toStdString();
    EXPECT_TRUE(heard.contains("Wrong answer")) << heard.join(", ").toStdString();
}

// Speech the recogniser does not understand reaches the reader with its text.
TEST_F(OutsideReaderTest, NotUnderstoodIsHeardWithItsText) {
    StartOnTheSets();
    ChooseSetOne();
    QObject* recognizer = form->findChild<QObject*>("ScriptedRecognizer");
    ASSERT_NE(recognizer, nullptr);
    ASSERT_TRUE(TabTo("SpeechPanel"));
    TheDisplay().Key("space");
    ASSERT_TRUE(PumpUntil([&] { return Control("SpeechPanel")->property("status").toInt() == 3; }))
        << "the recogniser never listened";
    OutsideListener listener;
    ASSERT_TRUE(listener.Ready()) << "the reader did not start listening";
    QMetaObject::invokeMethod(recognizer, "hear", Q_ARG(QString, "purple elephants dancing"));
    EXPECT_TRUE(listener.WaitFor(
        [](const HeardEvent& event) { return event.object.name == "Not Understood"; }));
}

// The window with the real recogniser, listening to a sound server of the test's own that the
// test kills and starts again; the sound server's settings are the test's own meanwhile.
class MicrophoneReaderTest : public OutsideReaderTest {
  protected:
    MicrophoneReaderTest() { started = server.Start(); }
    ~MicrophoneReaderTest() override { server.Stop(); }

    static std::optional<std::string> Now(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    host::testing_support::ScopedEnv serverEnv{"PULSE_SERVER", Now("PULSE_SERVER")};
    host::testing_support::ScopedEnv sinkEnv{"PULSE_SINK", Now("PULSE_SINK")};
    host::testing_support::ScopedEnv sourceEnv{"PULSE_SOURCE", Now("PULSE_SOURCE")};
    host::testing_support::ScopedEnv recognizerEnv{"DRILLBOOK_RECOGNIZER", "pocketsphinx"};
    testing::PrivateSoundServer server;
    bool started = false;
};

// The microphone gone while the recogniser listens: the reader hears why and reads the switch
// off; once the sound server is back, it reads the switch on again.
TEST_F(MicrophoneReaderTest, AMicrophoneThatGoesIsHeardWithWhyAndReadOff) {
    ASSERT_TRUE(started) << "cannot start a private PulseAudio server (pulseaudio, pacat)";
    StartOnTheSets();
    ChooseSetOne();
    ASSERT_TRUE(TabTo("SpeechPanel"));
    TheDisplay().Key("space");
    QWidget* speech = Control("SpeechPanel");
    ASSERT_TRUE(PumpUntil([&] { return speech->property("status").toInt() == 3; }, 20000))
        << "the recogniser never listened";
    OutsideListener listener;
    ASSERT_TRUE(listener.Ready()) << "the reader did not start listening";
    server.Kill();
    EXPECT_TRUE(listener.WaitFor(
        [](const HeardEvent& event) { return event.object.name == "No microphone"; }, 10000));
    ASSERT_TRUE(PumpUntil([&] { return form->isEnabled(); }, 10000));
    EXPECT_FALSE(Find(ReadTree(), "push button", "Microphone").Has("checked"));
    ASSERT_TRUE(server.Restart());
    ASSERT_TRUE(PumpUntil([&] { return speech->property("micOn").toBool(); }, 20000))
        << "the microphone was not turned on again";
    EXPECT_TRUE(Find(ReadTree(), "push button", "Microphone").Has("checked"));
}

// After Next the reader hears the new question.
TEST_F(OutsideReaderTest, AfterNextTheNewQuestionIsHeard) {
    StartOnTheSets();
    ChooseSetOne();
    const QString first = Caption("btnQues");
    ASSERT_TRUE(TabTo("rosBackground/btnNext"));
    OutsideListener listener;
    ASSERT_TRUE(listener.Ready()) << "the reader did not start listening";
    TheDisplay().Key("space");
    ASSERT_TRUE(PumpUntil([&] { return Caption("btnQues") != first; }, 10000))
        << "Next brought no new question";
    const QString second = Caption("btnQues");
    EXPECT_TRUE(listener.WaitFor([&](const HeardEvent& event) {
        return event.object.name.contains(second);
    })) << "not heard: "
        << second.toStdString();
}

// The reader walks the exercise's controls in the order the keyboard does: the sets, the
// question, each answer followed by its box, Next, the speech panel, the toolbar and Main Menu.
TEST_F(OutsideReaderTest, TheReaderWalksTheControlsInTheKeyboardsOrder) {
    StartOnTheSets();
    ChooseSetOne();
    const std::vector<ReadObject> tree = ReadTree();
    const QString tool = Find(tree, "filler", "Drill").path + "/";
    QStringList walked;
    for (const ReadObject& object : tree) {
        const bool control = object.role == "push button" || object.role == "check box";
        if (object.path.startsWith(tool) && control && object.Has("showing")) walked << object.name;
    }
    QStringList expected{"Set 1", "Set 2", "Set 3", Caption("btnQues")};
    for (int i = 0; i < 3; ++i) {
        const QString answer = Caption(QString("btnAnswer(%1)").arg(i));
        expected << answer << "Choose: " + answer;
    }
    expected << "Next"
             << "Microphone"
             << "Record mode"
             << "Recognition mode"
             << "Play back"
             << "Help"
             << "Culture Tips"
             << "Learning Strategies"
             << "Glossary"
             << "Main Menu";
    EXPECT_EQ(walked, expected);
}

}  // namespace
}  // namespace drillbook::e2e
