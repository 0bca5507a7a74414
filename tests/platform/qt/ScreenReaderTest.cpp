// What a screen reader finds in the custom-painted controls: the speech panel's parts, the
// text drawn on a panel, the labels' names, a covered button; and the way an intro video is
// skipped from the keyboard.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <vector>

#include "ReaderFixtures.h"
#include "platform/qt/PictureConversion.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/VideoWidget.h"

namespace drillbook::platform {
namespace {

using namespace testing;

// The names of the accessible object's children, in order.
QStringList ChildNames(QWidget* widget) {
    QStringList names;
    QAccessibleInterface* parent = Accessible(widget);
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->text(QAccessible::Name);
    return names;
}

// Each part is an object of its own: the switches toggle buttons checked while on, playback a
// push button unavailable until offered, the light and the feedback line text saying what
// they show; none carries the panel's designed name.
TEST_F(SpeechPanelReaderTest, EveryPartIsAnObjectWithItsRoleNameAndState) {
    panel.SetMicOn(true);
    panel.SetPlayBackEnabled(false);
    panel.SetShowFeedback(true);
    panel.SetFeedbackText("Not Understood");
    panel.SetSrStatus(3);
    QAccessibleInterface* group = Accessible(&Widget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), "Speech");
    ASSERT_EQ(group->childCount(), 6);
    struct Row {
        const char* name;
        QAccessible::Role role;
        bool checkable;
        bool checked;
        bool disabled;
    };
    const Row rows[] = {
        {"Microphone", QAccessible::Button, true, true, false},
        {"Record mode", QAccessible::Button, true, false, false},
        {"Recognition mode", QAccessible::Button, true, false, false},
        {"Play back", QAccessible::Button, false, false, true},
        {"Status: listening", QAccessible::StaticText, false, false, false},
        {"Not Understood", QAccessible::StaticText, false, false, false},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].name);
        QAccessibleInterface* part = Part(i);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->text(QAccessible::Name), rows[i].name);
        EXPECT_EQ(part->role(), rows[i].role);
        EXPECT_EQ(part->state().checkable, rows[i].checkable);
        EXPECT_EQ(part->state().checked, rows[i].checked);
        EXPECT_EQ(part->state().disabled, rows[i].disabled);
        EXPECT_EQ(group->indexOfChild(part), i);
        EXPECT_FALSE(part->rect().isEmpty());
        EXPECT_EQ(part->parent(), group);
    }
    EXPECT_EQ(group->childAt(Part(2)->rect().center().x(), Part(2)->rect().center().y()), Part(2));
}

// The lesson's title lines drawn on the panel are text a reader finds, before the buttons;
// the widgets on the panel (here the prompt) follow, named by their captions with the line
// breaks read as spaces.
TEST_F(PanelReaderTest, DrawnTitlesAndLabelsAreReadAsText) {
    panel.DrawText(140, 16, "Drillbook sample lesson");
    panel.DrawText(140, 40, "Everyday English");
    QtLabel prompt(&Widget(), ControlLayout("lblPrompt", 3000, 2000, 900, 600), 15, 15);
    prompt.SetCaption("Choose\na set");
    QtLabel number(&Widget(), ControlLayout("lblQuesNum", 3000, 1000, 900, 300), 15, 15);
    number.SetCaption("1");
    EXPECT_EQ(ChildNames(&Widget()), (QStringList{"Drillbook sample lesson", "Everyday English",
                                                  "Set 1", "Set 2", "Choose a set", "Question 1"}));
    QAccessibleInterface* title = Accessible(&Widget())->child(0);
    EXPECT_EQ(title->role(), QAccessible::StaticText);
    EXPECT_EQ(Accessible(&Widget())->indexOfChild(title), 0);
    EXPECT_TRUE(title->rect().contains(Widget().mapToGlobal(QPoint(145, 20))));
}

// A shown cover hides the button under it from the reader and the keyboard as from the mouse:
// it is not listed, Press does nothing and Tab passes it; hidden again, it is back.
TEST_F(PanelReaderTest, ACoveredButtonCannotBeReachedByKeyboardOrReader) {
    QtImage cover(&Widget(), ControlLayout("imgSet2Cover", 0, 800, 1500, 600), 15, 15);
    cover.SetPicture(ToPicture(Solid(10, 10, Qt::gray)));
    cover.SetVisible(true);
    std::vector<std::string> pressed;
    panel.events.ButtonPress = [&pressed](const std::string& name, const std::string&) {
        pressed.push_back(name);
    };
    EXPECT_EQ(Widget().shownButtons(), QStringList{"btnSet1"});
    Widget().pressButton("btnSet2");
    EXPECT_TRUE(pressed.empty());
    // The cover itself is a picture the lesson does not describe: unnamed.
    EXPECT_EQ(Accessible(cover.Widget())->role(), QAccessible::Graphic);
    EXPECT_EQ(Accessible(cover.Widget())->text(QAccessible::Name), "");
    cover.SetVisible(false);
    EXPECT_EQ(Widget().shownButtons(), (QStringList{"btnSet1", "btnSet2"}));
}

// While the intro plays the screen is disabled; Esc, Space or Enter typed in its window, or
// a click on the controls around the video, end the video as its end would, once; other
// keys and a video no longer skippable do nothing.
TEST(VideoSkipTest, EscSpaceEnterOrAClickEndsTheIntro) {
    struct Row {
        const char* name;
        int key;  // 0: a click; -1: a press that comes as a double click
        bool skippable;
        int ends;
    };
    const Row rows[] = {
        {"Esc", Qt::Key_Escape, true, 1},          {"Space", Qt::Key_Space, true, 1},
        {"Enter", Qt::Key_Return, true, 1},        {"a click", 0, true, 1},
        {"a double click", -1, true, 1},           {"another key", Qt::Key_A, true, 0},
        {"not playing", Qt::Key_Escape, false, 0}, {"a click when not playing", 0, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The window's client area, the panel the video lies on, and another control.
        HostWidget area;
        QWidget panel(&area);
        VideoWidget video(&panel);
        QWidget other(&area);
        other.setGeometry(0, 0, 50, 50);
        int ended = 0;
        QObject::connect(&video, &VideoWidget::ended, [&ended] { ++ended; });
        video.setSkippable(row.skippable);
        area.setEnabled(false);
        for (int i = 0; i < 2; ++i) {
            if (row.key > 0) {
                PressKey(other, row.key);
            } else if (row.key == 0) {
                Click(other, {10, 10});
            } else {
                QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(10, 10),
                                  other.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(&other, &twice);
            }
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(ended, row.ends);
    }
}

}  // namespace
}  // namespace drillbook::platform
