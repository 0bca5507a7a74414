/*
 * Checks one answer button on a form: its picture, colours, caption, clicks and what a screen
 * reader is told. The form shows a gradient whose pixels carry their own coordinates, so a wrongly
 * placed clip is visible in the colours. Highlight, text and background each get a pure colour,
 * and searching a picture of the button for that colour tells what was drawn. Input counts only
 * while the button is clickable and its window is enabled, so the tests vary the two separately.
 */
#include <gtest/gtest.h>

#include <QAccessible>

#include "QtTestSupport.h"
#include "platform/qt/PictureConversion.h"
#include "platform/qt/QtChoiceButton.h"
#include "platform/qt/QtFormWindow.h"
#include "support/CPictureClip.h"

namespace drillbook::platform {
namespace {

using namespace testing;

// Packed colours keep red in the lowest byte and blue in the highest, the reverse of the usual web
// order.
constexpr Color kRed = 0x0000FF;
constexpr Color kGreen = 0x00FF00;
constexpr Color kBlue = 0xFF0000;

// A window with a background picture and one answer button at (60, 40), 120 x 40 pixels.
class ChoiceButtonTest : public ::testing::Test {
  protected:
    // 900 / 15 = 60 and 600 / 15 = 40 give the place, 1800 / 15 = 120 and 600 / 15 = 40 the size.
    // The form comes first because the button is built on its widget.
    ChoiceButtonTest()
        : form(ControlLayout("frmDrillbook", 0, 0, 4500, 3000), 15, 15),
          button(form.Widget(), ControlLayout("btnAnswer(0)", 900, 600, 1800, 600), 15, 15) {
        // As large as the window, so a pixel at (x, y) of the form reads (x, y, 128).
        form.SetPicture(ToPicture(Gradient(300, 200)));
        form.SetVisible(true);
        button.SetStartFontColor(kBlue);
        button.SetFontColor(kBlue);
        button.SetHiliteColor(kRed);
        button.SetWrongBackColor(kGreen);
        button.SetButtonFontSize(14);
        button.events.Click = [this] { ++clicks; };
    }

    ChoiceButtonWidget& Widget() { return *button.Widget(); }
    // Takes the button alone, so positions count from its own corner. The qualified name is needed
    // because this member hides the free function it calls.
    QImage Shot() { return testing::Shot(Widget()); }

    QtFormWindow form;
    QtChoiceButton button;
    int clicks = 0;
};

TEST_F(ChoiceButtonTest, ItsPictureClipShowsExactlyTheWindowPictureUnderIt) {
    EXPECT_EQ(button.Left(), 60);
    EXPECT_EQ(button.Width(), 120);
    // The clip is cut at the button's own place and size. This works because its properties answer
    // in pixels, which are also the units of the picture.
    const PicturePtr clip = CPictureClip().CreatePictureClip(
        form.GetPicture()->Handle(), static_cast<std::int16_t>(button.Left()),
        static_cast<std::int16_t>(button.Top()), static_cast<std::int16_t>(button.Width()),
        static_cast<std::int16_t>(button.Height()));
    button.SetButtonPicture(clip);
    EXPECT_EQ(button.ButtonPicture(), clip);
    const QImage shot = Shot();
    // The corners carry no caption: they are the window picture's pixels at the button's place.
    for (const QPoint at : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 39), QPoint(119, 39)}) {
        // For the last corner, (119, 39), the expected colour is (60 + 119, 40 + 39, 128) = (179,
        // 79, 128).
        EXPECT_EQ(shot.pixelColor(at), QColor(60 + at.x(), 40 + at.y(), 128)) << at.x();
    }
}

TEST_F(ChoiceButtonTest, WithoutAPictureItShowsItsWrongColourAndTheCaptionInItsTextColour) {
    button.SetButtonPicture(ToPicture(Solid(120, 40, Qt::white)));
    button.SetCaption("At the ticket office");
    QImage shot = Shot();
    // The white picture covers the whole button, so none of the green background may show.
    EXPECT_EQ(CountColor(shot, shot.rect(), QColor(0, 255, 0)), 0);
    const QRect caption = BoundsOf(shot, QColor(0, 0, 255));
    ASSERT_FALSE(caption.isEmpty());
    // Centred, and wrapped onto two lines when it does not fit on one.
    EXPECT_NEAR(caption.center().x(), 60, 4);
    // Taller than one line of this size, which shows that the caption was wrapped.
    EXPECT_GT(caption.height(), 20);

    button.SetButtonPicture(nullptr);
    shot = Shot();
    // Close to the corner and so clear of the centred caption, which might otherwise be hit
    // instead of the background.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(0, 255, 0));
    EXPECT_FALSE(BoundsOf(shot, QColor(0, 0, 255)).isEmpty());
    EXPECT_EQ(Widget().property("hasPicture").toBool(), false);
    EXPECT_EQ(button.Caption(), "At the ticket office");
}

TEST_F(ChoiceButtonTest, HoverShowsTheHighlightColourOnlyWhileClickable) {
    button.SetCaption("Go");
    // A point near the corner, away from the caption: hovering counts for the whole button, not
    // just for its text.
    MoveTo(Widget(), {5, 5});
    EXPECT_FALSE(BoundsOf(Shot(), QColor(255, 0, 0)).isEmpty());
    button.SetClickable(false);
    // The pointer has not moved, so losing clickability alone has to take the highlight away.
    EXPECT_TRUE(BoundsOf(Shot(), QColor(255, 0, 0)).isEmpty());
    // The pointer leaves while the button is not clickable. This has to be remembered, or the
    // highlight would come back with the next line.
    Leave(Widget());
    button.SetClickable(true);
    EXPECT_TRUE(BoundsOf(Shot(), QColor(255, 0, 0)).isEmpty());
}

// A click, Space, and the screen reader's Press action.
TEST_F(ChoiceButtonTest, ClicksAndKeysCountOnlyWhenClickableAndTheWindowTakesInput) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&Widget());
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    struct Row {
        const char* name;
        bool clickable;
        bool windowEnabled;
        int clicks;
    };
    // Three clicks are one each from the mouse, the Space key and the Press action; when either
    // condition fails, all three must be ignored.
    const Row rows[] = {{"clickable", true, true, 3},
                        {"not clickable", false, true, 0},
                        {"window disabled", true, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        clicks = 0;
        button.SetClickable(row.clickable);
        form.SetEnabled(row.windowEnabled);
        Click(Widget(), {60, 20});
        PressKey(Widget(), Qt::Key_Space);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicks, row.clicks);
        // A screen reader hears "disabled" for both reasons, although only one of them disables
        // the window.
        EXPECT_EQ(accessible->state().disabled, row.clicks == 0);
        form.SetEnabled(true);
    }
}

TEST_F(ChoiceButtonTest, KeepsItsColoursFontAndAccessibleName) {
    button.SetStartFontColor(0x123456);
    EXPECT_EQ(button.StartFontColor(), 0x123456u);
    EXPECT_EQ(Widget().property("startFontColor").toDouble(), static_cast<double>(0x123456));
    button.SetFontName("Arial");
    EXPECT_EQ(button.FontName(), "Arial");
    // Without a caption a screen reader hears which answer it is, never the designed name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Widget())->text(QAccessible::Name),
              "Answer 1");
    // Until now the name was the spoken form of btnAnswer(0), with index 0 told as 1; a caption
    // takes its place.
    button.SetCaption("On the platform");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Widget())->text(QAccessible::Name),
              "On the platform");
    // A line break in the caption becomes a space in the name, so it is read as one sentence.
    button.SetCaption("Where do you buy\na ticket?");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Widget())->text(QAccessible::Name),
              "Where do you buy a ticket?");
    // Reachable with Tab as well as by a click.
    EXPECT_EQ(Widget().focusPolicy(), Qt::StrongFocus);
}

}  // namespace
}  // namespace drillbook::platform
