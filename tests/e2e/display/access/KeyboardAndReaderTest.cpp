// drillbook-host's window on the sample lesson, used from the keyboard and read by a screen
// reader: real X key presses and clicks, the accessible objects of the real widgets, and the
// events a screen reader hears.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMediaPlayer>
#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <string>
#include <vector>

#include "AccessibilityRecorder.h"
#include "ToolOnDisplay.h"

namespace drillbook::e2e {
namespace {

using platform::testing::AccessibilityRecorder;
using KeyboardAndReaderTest = ToolOnDisplay;

// One object of the accessible tree, with where it stands in it.
struct Node {
    QString path;
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    QStringList actions;
};

void Collect(QAccessibleInterface* node, const QString& path, std::vector<Node>& into) {
    if (!node || !node->isValid()) return;
    QStringList actions;
    if (QAccessibleActionInterface* action = node->actionInterface()) {
        actions = action->actionNames();
    }
    into.push_back({path, node->role(), node->text(QAccessible::Name),
                    node->text(QAccessible::Description), node->state(), actions});
    for (int i = 0; i < node->childCount(); ++i) {
        Collect(node->child(i), path + "/" + QString::number(i), into);
    }
}

// The intro is skipped with Esc before its end; the keyboard then starts in the tool, Tab
// follows the exercise (sets, question, each answer with its box, Next, speech panel,
// toolbar, Main Menu; before a set is chosen only what is offered) and wraps, Shift+Tab goes back,
// each control shows a focus ring that stands out by 3:1 at least, and Space on the focused control
// does what a click does.
TEST_F(KeyboardAndReaderTest, TheKeyboardWalksTheExerciseInOrderWithAVisibleFocus) {
    auto* player = Control("Orvmovie")->findChild<QMediaPlayer*>();
    ASSERT_NE(player, nullptr) << "the sample's intro did not start";
    ASSERT_TRUE(PumpUntil([&] { return player->position() > 0; })) << "the intro never played";
    StartOnTheSets();
    EXPECT_LT(player->position() + 500, player->duration())
        << "the intro played to its end: Esc did not skip it";
    EXPECT_EQ(Place(), "frmDrillbook") << "the keyboard does not start in the tool";
    // Before a set is chosen there is no question: the path holds the sets, the speech panel,
    // the toolbar and Main Menu.
    QStringList beforeSet;
    for (int i = 0; i < 9; ++i) beforeSet << Tab();
    EXPECT_EQ(beforeSet, (QStringList{"rosBackground/btnSet1", "rosBackground/btnSet2",
                                      "rosBackground/btnSet3", "SpeechPanel", "rosToolbar/Help",
                                      "rosToolbar/Culture Tips", "rosToolbar/Learning Strategies",
                                      "rosToolbar/Glossary", "rosNav/Main Menu"}));
    EXPECT_EQ(Tab(), "rosBackground/btnSet1") << "Tab does not wrap round";
    Move("Tab", "Shift_L");

    ChooseSetOne();
    const QStringList expected{"rosBackground/btnSet2",
                               "rosBackground/btnSet3",
                               "btnQues",
                               "btnAnswer(0)",
                               "rosBackground/btnCheckBox1",
                               "btnAnswer(1)",
                               "rosBackground/btnCheckBox2",
                               "btnAnswer(2)",
                               "rosBackground/btnCheckBox3",
                               "rosBackground/btnNext",
                               "SpeechPanel",
                               "rosToolbar/Help",
                               "rosToolbar/Culture Tips",
                               "rosToolbar/Learning Strategies",
                               "rosToolbar/Glossary",
                               "rosNav/Main Menu",
                               "rosBackground/btnSet1"};
    QStringList walked;
    QRect area = FocusedArea();
    QImage focusedShot = TheDisplay().Screenshot();
    QStringList noRing;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString from = Place();
        walked << Tab();
        Pump(100);
        const QImage shot = TheDisplay().Screenshot();
        if (!ShowsFocusRing(focusedShot, shot, area)) noRing << from;
        area = FocusedArea();
        focusedShot = shot;
    }
    EXPECT_EQ(walked, expected);
    EXPECT_TRUE(noRing.isEmpty()) << noRing.join(", ").toStdString();

    EXPECT_EQ(Move("Tab", "Shift_L"), "rosNav/Main Menu");
    EXPECT_EQ(Tab(), "rosBackground/btnSet1");
    for (int i = 0; i < 4; ++i) Tab();
    ASSERT_EQ(Place(), "btnAnswer(0)");
    const qsizetype before = LogLines().size();
    TheDisplay().Key("space");
    EXPECT_TRUE(Logged("play \"audio/s1q1a", before)) << LogLines().join('\n').toStdString();
}

// A click on the screen during the intro ends it, before its end, as Esc does.
TEST_F(KeyboardAndReaderTest, AClickSkipsTheIntro) {
    auto* player = Control("Orvmovie")->findChild<QMediaPlayer*>();
    ASSERT_NE(player, nullptr) << "the sample's intro did not start";
    ASSERT_TRUE(PumpUntil([&] { return player->position() > 0; })) << "the intro never played";
    TheDisplay().Click(form->mapToGlobal(QPoint(form->width() / 2, form->height() / 2)));
    ASSERT_TRUE(SetsOffered()) << "the set selection never started";
    EXPECT_LT(player->position() + 500, player->duration())
        << "the intro played to its end: the click did not skip it";
}

// In a host window smaller than the tool, Tab and Shift+Tab bring each control they reach into
// the MDI area's view, all of the control with its focus ring.
TEST_F(KeyboardAndReaderTest, InAWindowSmallerThanTheToolTheFocusedControlIsScrolledIntoView) {
    QWidget* view = window->MdiArea()->viewport();
    window->resize(480, 360);
    ASSERT_TRUE(PumpUntil([&] {
        return view->width() < form->width() && view->height() < form->height();
    })) << "the MDI area is "
        << view->width() << " x " << view->height();
    StartOnTheSets();
    ChooseSetOne();
    const auto inView = [&] {
        return QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).contains(FocusedArea());
    };
    QStringList outOfView;
    // Round the whole path and back.
    for (int i = 0; i < 17; ++i) {
        const QString place = Tab();
        if (!inView()) outOfView << place;
    }
    for (int i = 0; i < 17; ++i) {
        const QString place = Move("Tab", "Shift_L");
        if (!inView()) outOfView << "back to " + place;
    }
    EXPECT_TRUE(outOfView.isEmpty()) << outOfView.join(", ").toStdString();
}

// A click puts the focus where it lands, and Tab goes on from there.
TEST_F(KeyboardAndReaderTest, TheFocusFollowsAClick) {
    StartOnTheSets();
    ChooseSetOne();
    struct Row {
        const char* control;
        QPoint at;  // in the control's own pixels
        const char* place;
        const char* next;
    };
    QWidget* speech = Control("SpeechPanel");
    const Row rows[] = {
        {"btnAnswer(1)", {10, 10}, "btnAnswer(1)", "rosBackground/btnCheckBox2"},
        {"rosToolbar", ButtonRect(Control("rosToolbar"), "Glossary").center(),
         "rosToolbar/Glossary", "rosNav/Main Menu"},
        {"SpeechPanel", PartRect(speech, "srmode").center(), "SpeechPanel", "rosToolbar/Help"},
        {"rosBackground", ButtonRect(Background(), "btnSet3").center(), "rosBackground/btnSet3",
         "btnQues"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        QWidget* control = Control(row.control);
        ASSERT_NE(control, nullptr);
        TheDisplay().Click(control->mapToGlobal(row.at));
        EXPECT_TRUE(PumpUntil([&] { return Place() == row.place; }, 3000)) << Place().toStdString();
        PumpUntil([&] { return form->isEnabled(); }, 10000);
        if (row.control == std::string("SpeechPanel")) {
            EXPECT_EQ(FocusedPart(speech), 2);
        }
        EXPECT_EQ(Tab(), row.next);
    }
}

// Next switched off while it has the focus (the set's last question) hands the focus on to
// the next control instead of leaving it on nothing.
TEST_F(KeyboardAndReaderTest, NextSwitchedOffUnderTheFocusHandsItOn) {
    StartOnTheSets();
    ChooseSetOne();
    while (Place() != "rosBackground/btnNext") {
        ASSERT_NE(Tab(), "rosBackground/btnSet1") << "Next is not on the path";
    }
    for (int presses = 0; presses < 30 && ShownButtons(Background()).contains("btnNext");
         ++presses) {
        TheDisplay().Key("space");
        PumpUntil([&] { return !form->isEnabled(); }, 500);
        ASSERT_TRUE(PumpUntil([&] { return form->isEnabled(); }, 10000));
    }
    ASSERT_FALSE(ShownButtons(Background()).contains("btnNext")) << "Next never went off";
    EXPECT_EQ(Place(), "SpeechPanel");
}

// Every object a screen reader finds has its role, a name a person reads (never a designed
// name such as rosBackground), the state it shows, and a Press or Toggle action when it is
// a control: the title lines, "Question 1", the prompt without line breaks, the photo
// unnamed, the boxes checked while judged, the microphone switch on once switched.
TEST_F(KeyboardAndReaderTest, TheAccessibleTreeNamesEveryControlAndItsState) {
    StartOnTheSets();
    // The prompt a set selection starts with, read without its line breaks.
    const auto* prompt = Background()->findChild<QWidget*>("lblPrompt");
    ASSERT_NE(prompt, nullptr);
    const QString promptName = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(prompt))
                                   ->text(QAccessible::Name);
    EXPECT_FALSE(promptName.isEmpty());
    EXPECT_FALSE(promptName.contains('\n'));
    ChooseSetOne();
    const auto tree = [&] {
        std::vector<Node> nodes;
        Collect(QAccessible::queryAccessibleInterface(form), "tool", nodes);
        return nodes;
    };
    const auto find = [](const std::vector<Node>& nodes, const QString& name) {
        for (const Node& node : nodes) {
            if (node.name == name) return node;
        }
        return Node{"missing", QAccessible::NoRole, name, {}, {}, {}};
    };
    const std::vector<Node> nodes = tree();
    QSet<QString> designed;
    for (QObject* object : form->findChildren<QObject*>()) designed.insert(object->objectName());
    designed.insert(form->objectName());
    designed.remove(QString());
    for (const Node& node : nodes) {
        SCOPED_TRACE(node.path.toStdString() + " " + node.name.toStdString());
        EXPECT_FALSE(designed.contains(node.name)) << "a designed name is read out";
        EXPECT_FALSE(node.name.contains('\n'));
        const bool control = node.role == QAccessible::Button || node.role == QAccessible::CheckBox;
        if (control && !node.state.invisible) {
            EXPECT_FALSE(node.name.isEmpty()) << "a control without a name";
            EXPECT_FALSE(node.actions.isEmpty()) << "a control without an action";
        }
    }
    struct Row {
        const char* name;
        QAccessible::Role role;
    };
    const Row expected[] = {{"Drillbook sample lesson", QAccessible::StaticText},
                            {"Question 1", QAccessible::StaticText},
                            {"Exercise", QAccessible::Grouping},
                            {"Speech", QAccessible::Grouping},
                            {"Microphone", QAccessible::Button},
                            {"Main Menu", QAccessible::Button}};
    for (const Row& row : expected) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(find(nodes, row.name).role, row.role);
    }
    auto* photo = Background()->findChild<QWidget*>("imgPhoto");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(photo)->role(), QAccessible::Graphic);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(photo)->text(QAccessible::Name), "");

    QAccessibleInterface* background = QAccessible::queryAccessibleInterface(Background());
    QAccessibleInterface* box = nullptr;
    for (int i = 0; i < background->childCount() && !box; ++i) {
        if (background->child(i)->role() == QAccessible::CheckBox) box = background->child(i);
    }
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->state().checked);
    EXPECT_FALSE(box->state().disabled);
    // The first box, reached by Tab, pressed by Space: checked while its verdict shows, and
    // nothing takes input meanwhile.
    while (Place() != "rosBackground/btnCheckBox1") Tab();
    TheDisplay().Key("space");
    EXPECT_TRUE(PumpUntil([&] { return box->state().checked; }, 3000));
    EXPECT_TRUE(box->state().disabled);
    ASSERT_TRUE(PumpUntil([&] { return form->isEnabled() && !box->state().checked; }, 10000));

    while (Place() != "SpeechPanel") Tab();
    TheDisplay().Key("space");
    EXPECT_TRUE(PumpUntil([&] { return find(tree(), "Microphone").state.checked; }, 3000));
    EXPECT_TRUE(find(tree(), "Microphone").state.checkable);
    EXPECT_TRUE(find(tree(), "Microphone").state.focused);
}

// Each verdict is read out as it is shown: the judged answer's button raises an alert with
// the verdict as its description, and its box is announced checked; the three boxes of a
// question give both verdicts.
TEST_F(KeyboardAndReaderTest, EveryVerdictIsAnnounced) {
    StartOnTheSets();
    ChooseSetOne();
    AccessibilityRecorder recorder;
    QStringList verdicts;
    for (const char* box : {"btnCheckBox1", "btnCheckBox2", "btnCheckBox3"}) {
        SCOPED_TRACE(box);
        while (Place() != QString("rosBackground/") + box) Tab();
        recorder.Clear();
        TheDisplay().Key("space");
        EXPECT_TRUE(PumpUntil(
            [&] {
                for (const auto& event : recorder.Events()) {
                    if (event.type == QAccessible::Alert && !event.description.isEmpty())
                        return true;
                }
                return false;
            },
            5000));
        for (const auto& event : recorder.Events()) {
            if (event.type == QAccessible::Alert) verdicts << event.description;
        }
        bool checked = false;
        for (const auto& event : recorder.Events()) {
            checked = checked || (event.type == QAccessible::StateChanged &&
                                  event.role == QAccessible::CheckBox && event.state.checked);
        }
        EXPECT_TRUE(checked) << "the box was not announced checked";
        ASSERT_TRUE(PumpUntil([&] { return form->isEnabled(); }, 10000));
    }
    EXPECT_TRUE(verdicts.contains("Right answer")) << verdicts.join(", ").toStdString();
    EXPECT_TRUE(verdicts.contains("Wrong answer")) << verdicts.join(", ").toStdString();
}

// Speech the recogniser does not understand is read out at once: the feedback line's
// "Not Understood" comes as an alert about the speech panel's feedback text.
TEST_F(KeyboardAndReaderTest, NotUnderstoodIsAnnounced) {
    StartOnTheSets();
    ChooseSetOne();
    QObject* recognizer = form->findChild<QObject*>("ScriptedRecognizer");
    ASSERT_NE(recognizer, nullptr);
    // The microphone switched on from the keyboard.
    while (Place() != "SpeechPanel") Tab();
    TheDisplay().Key("space");
    ASSERT_TRUE(PumpUntil([&] { return Control("SpeechPanel")->property("micOn").toBool(); }))
        << "Space did not switch the microphone on";
    ASSERT_TRUE(Control("SpeechPanel")->property("srMode").toBool())
        << "the sample does not start in recognition mode";
    // Listening: the status light shows the capture running.
    ASSERT_TRUE(PumpUntil([&] { return Control("SpeechPanel")->property("status").toInt() == 3; }))
        << "the recogniser never listened";
    AccessibilityRecorder recorder;
    QMetaObject::invokeMethod(recognizer, "hear", Q_ARG(QString, "purple elephants dancing"));
    EXPECT_TRUE(PumpUntil([&] { return recorder.Count(QAccessible::Alert, "Not Understood") > 0; }))
        << "no alert of the feedback line";
    EXPECT_EQ(Control("SpeechPanel")->property("feedbackText").toString(), "Not Understood");
}

}  // namespace
}  // namespace drillbook::e2e
