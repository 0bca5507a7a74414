/*
 * Drives a real button panel inside a host window with synthetic mouse, key and accessibility
 * input, then checks the pixels the window paints, the events raised and the states read back. The
 * fixture puts one button on a page and turns the panel's three event callbacks into entries of a
 * single list, so a test can check their order as well as their presence. Tests that loop over
 * rows reuse the same panel, so each row sets the state it depends on and clears the list before
 * it acts.
 */
#include <gtest/gtest.h>

#include <QAccessible>

#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "platform/qt/PictureConversion.h"
#include "platform/qt/QtButtonPanel.h"
#include "platform/qt/QtImage.h"

namespace drillbook::platform {
namespace {

using namespace testing;

const QColor kButtonColor(200, 50, 50);

struct Event {
    std::string kind;
    std::string name;
    bool operator==(const Event&) const = default;
};

// A 300 x 200 panel at (0, 0) of a shown window, with one 40 x 20 picture button "btnA" at
// (10, 10) on page "Form1", and a record of its events.
class ButtonPanelTest : public ::testing::Test {
  protected:
    // The layout is divided by the two scale factors of 15: 4500 / 15 = 300 pixels wide and 3000 /
    // 15 = 200 high. The button's picture is saved before AddButton names it, because a definition
    // whose picture is missing throws.
    ButtonPanelTest() : panel(&host, ControlLayout("rosBackground", 0, 0, 4500, 3000), 15, 15) {
        scratch.Save("a.png", Solid(40, 20, kButtonColor));
        panel.SetBaseFolder(scratch.Path());
        panel.BeginPage("Form1");
        // The last two fields are the button's left and top. Its size comes from the picture, so
        // it covers x 10 to 49 and y 10 to 29.
        panel.AddButton("btnA", "109,a.png,10,10");
        panel.EndPage();
        panel.ShowPage("Form1");
        // The outer lambda makes one handler per kind. The handlers keep the bare pointer, which
        // is sound for string literals, and write to this fixture's list. They are attached after
        // ShowPage, so nothing raised during setup is recorded.
        const auto record = [this](const char* kind) {
            return [this, kind](const std::string& name, const std::string&) {
                events.push_back({kind, name});
            };
        };
        panel.events.ButtonPress = record("press");
        panel.events.ButtonGotFocus = record("got");
        panel.events.ButtonLostFocus = record("lost");
    }

    ButtonPanelWidget& Widget() { return *panel.Widget(); }
    // Samples the host rather than the panel, so a spot the panel leaves unpainted gives the
    // window's white. The panel sits at the host's origin, so both share the same coordinates.
    QColor Pixel(QPoint at) { return PixelAt(host, at); }

    Scratch scratch;
    // Declared before the panel, which takes it as parent: the panel is built after the host and
    // destroyed before it.
    HostWidget host;
    QtButtonPanel panel;
    std::vector<Event> events;
};

// A shown cover hides the button under it from the mouse as well as from sight; once hidden,
// the button takes the click again.
TEST_F(ButtonPanelTest, AShownCoverTakesTheClickMeantForTheButtonUnderIt) {
    // At 15 units a pixel the cover is 100 x 60 from the panel's corner, so the whole button and
    // the clicked point (30, 20) lie under it.
    QtImage cover(&Widget(), ControlLayout("imgSet2Cover", 0, 0, 1500, 900), 15, 15);
    cover.SetPicture(ToPicture(Solid(10, 10, Qt::gray)));
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        events.clear();
        cover.SetVisible(shown);
        // The click goes to whatever lies at the place, as the window system sends it.
        QWidget* target = Widget().childAt(30, 20);
        // childAt skips hidden children and gives null when none lies there, so with the cover
        // hidden the panel itself gets the click. mapFrom then turns the panel's point into the
        // target's own coordinates.
        if (target == nullptr) target = &Widget();
        Click(*target, target->mapFrom(&Widget(), QPoint(30, 20)));
        const bool pressed =
            std::find(events.begin(), events.end(), Event{"press", "btnA"}) != events.end();
        EXPECT_EQ(pressed, !shown);
    }
}

TEST_F(ButtonPanelTest, TheBackdropIsThePartOfThePictureUnderThePanel) {
    const PicturePtr picture = ToPicture(Gradient(400, 300));
    // The arguments after the picture's size are the offset into it: panel pixel (0, 0) shows
    // picture pixel (20, 30), and (100, 50) shows (120, 80). The gradient carries x in red and y
    // in green, so a colour tells which pixel was painted.
    panel.SetBackdrop(picture, 400, 300, 20, 30, 1);
    panel.SetButtonState("btnA", ButtonState::Off, true);
    EXPECT_EQ(Pixel({0, 0}), QColor(20, 30, 128));
    EXPECT_EQ(Pixel({100, 50}), QColor(120, 80, 128));
    // Only the backdrop's own area counts: past its width the window shows through.
    panel.SetBackdrop(picture, 100, 300, 20, 30, 1);
    // With a width of 100 and an offset of 20, only panel columns 0 to 79 have backdrop. Column 79
    // shows picture column 99, the last one; column 81 would need 101.
    EXPECT_EQ(Pixel({79, 5}), QColor(99, 35, 128));
    EXPECT_EQ(Pixel({81, 5}), QColor(Qt::white));
}

TEST_F(ButtonPanelTest, EachStateDrawsAndPressesAsItShould) {
    struct Row {
        const char* name;
        std::int16_t state;
        bool drawnAsIs;
        bool drawnPressed;
        bool pressed;
    };
    const Row rows[] = {
        {"up: drawn as it is, pressed by a click", ButtonState::Up, true, false, true},
        {"down: drawn pressed, still pressed by a click", ButtonState::Down, false, true, true},
        {"off: not drawn, no press", ButtonState::Off, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        events.clear();
        panel.SetButtonState("btnA", row.state, true);
        EXPECT_EQ(panel.GetButtonState("btnA"), row.state);
        const QColor centre = Pixel({30, 20});
        EXPECT_EQ(centre == kButtonColor, row.drawnAsIs);
        // Pressed drawing is recognised as a darker shade, not an exact colour. White fails
        // because its red of 255 is not below 200, and black fails because its red is 0.
        const bool darker = centre.red() < kButtonColor.red() && centre.red() > 0 &&
                            centre.green() < kButtonColor.green();
        EXPECT_EQ(darker, row.drawnPressed) << centre.name().toStdString();
        if (!row.drawnAsIs && !row.drawnPressed) {
            EXPECT_EQ(centre, QColor(Qt::white));
        }
        Click(Widget(), {30, 20});
        const bool pressed =
            std::find(events.begin(), events.end(), Event{"press", "btnA"}) != events.end();
        EXPECT_EQ(pressed, row.pressed);
    }
}

// A screen reader finds each shown button as an object of its own: its role, a name a person
// reads (label, else tooltip), its state and place on the screen, and a Press action that
// presses it as a click does; a switched-off button is not there.
TEST_F(ButtonPanelTest, EachShownButtonIsAnAccessibleObjectThatCanBePressed) {
    scratch.Save("box.png", Solid(20, 20, kButtonColor));
    panel.AddButton("btnCheckBox1", "109,box.png,100,10");
    panel.AddButton("btnSet2", "109,a.png,10,60");
    panel.SetButtonToolTip("btnA", "Choose set A");
    panel.SetButtonToolTip("btnCheckBox1", "Choose this answer");
    panel.SetButtonState("btnSet2", ButtonState::Off, true);
    // Qt's accessibility cache owns the interfaces, so the test must not delete them. The same
    // pointers are used through all the rows below, so their state has to be read from the panel
    // at each call.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&Widget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    ASSERT_EQ(group->childCount(), 2) << "the switched-off button is left out";
    QAccessibleInterface* button = group->child(0);
    QAccessibleInterface* box = group->child(1);
    ASSERT_TRUE(button && box);
    EXPECT_EQ(button->role(), QAccessible::Button);
    EXPECT_EQ(button->text(QAccessible::Name), "Choose set A");
    // Accessible rectangles are in screen coordinates, hence mapToGlobal; childAt below takes
    // screen coordinates too.
    EXPECT_EQ(button->rect(), QRect(Widget().mapToGlobal(QPoint(10, 10)), QSize(40, 20)));
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_EQ(box->text(QAccessible::Name), "Choose this answer");
    EXPECT_EQ(group->indexOfChild(box), 1);
    EXPECT_EQ(group->childAt(box->rect().center().x(), box->rect().center().y()), box);

    struct Row {
        const char* name;
        std::int16_t state;
        bool enabled;
        bool checked;
        bool pressed;
        bool disabled;
    };
    // Down shows as checked on the check box but as pressed on the plain button. The last row
    // leaves both buttons Up and disables only the widget, which they must still report as
    // disabled.
    const Row rows[] = {{"up", ButtonState::Up, true, false, false, false},
                        {"down", ButtonState::Down, true, true, true, false},
                        {"the panel disabled", ButtonState::Up, false, false, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        panel.SetButtonState("btnA", row.state, true);
        panel.SetButtonState("btnCheckBox1", row.state, true);
        Widget().setEnabled(row.enabled);
        EXPECT_EQ(box->state().checked, row.checked);
        EXPECT_TRUE(box->state().checkable);
        EXPECT_EQ(button->state().pressed, row.pressed);
        EXPECT_EQ(button->state().disabled, row.disabled);
        EXPECT_EQ(box->state().disabled, row.disabled);
    }
    // The last row left the panel disabled. It is enabled again before the action, and the exact
    // comparison below also demands that the action raises no focus event.
    Widget().setEnabled(true);
    events.clear();
    QAccessibleActionInterface* action = box->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(events, (std::vector<Event>{{"press", "btnCheckBox1"}}));
}

TEST_F(ButtonPanelTest, ThePointerOnAndOffAButtonRaisesItsFocusEvents) {
    // The second move stays inside the button and must not raise a second "got". Leaving the
    // widget straight from the button counts as leaving the button, so five steps give four
    // events.
    MoveTo(Widget(), {30, 20});
    MoveTo(Widget(), {35, 22});
    MoveTo(Widget(), {200, 150});
    MoveTo(Widget(), {30, 20});
    Leave(Widget());
    EXPECT_EQ(events, (std::vector<Event>{
                          {"got", "btnA"}, {"lost", "btnA"}, {"got", "btnA"}, {"lost", "btnA"}}));
}

TEST_F(ButtonPanelTest, AClickOutsideEveryButtonOrOnAnotherPageRaisesNothing) {
    Click(Widget(), {200, 150});
    panel.BeginPage("Other");
    panel.EndPage();
    panel.ShowPage("Other");
    // This is the middle of btnA, but its page is no longer the one shown. The button still keeps
    // its state of Up while hidden.
    Click(Widget(), {30, 20});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(panel.GetButtonState("btnA"), ButtonState::Up);
}

TEST_F(ButtonPanelTest, TheKeyboardWalksToAButtonAndPressesIt) {
    // A widget has keyboard focus only while its window is active, so the host is activated first;
    // otherwise the assertion below would end the test before any key is sent.
    host.activateWindow();
    QApplication::setActiveWindow(&host);
    Widget().setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Widget().hasFocus());
    PressKey(Widget(), Qt::Key_Space);
    EXPECT_EQ(events, (std::vector<Event>{{"got", "btnA"}, {"press", "btnA"}}));
}

TEST_F(ButtonPanelTest, DrawnTextStandsAtItsPixelPositionUntilTheNextBackdrop) {
    panel.SetButtonState("btnA", ButtonState::Off, true);
    panel.SetTextFont(1);
    panel.SetTextFontSize(20);
    panel.SetTextFontBold(true);
    // The lowest byte is red, the reverse of the usual RGB order: 0x0000FF is looked for below as
    // QColor(255, 0, 0).
    panel.SetForeColor(0x0000FF);  // red
    panel.DrawText(120, 80, "MW");
    const QRect drawn = BoundsOf(Shot(host), QColor(255, 0, 0));
    ASSERT_FALSE(drawn.isEmpty());
    // The ranges leave room for the blank space a font keeps beside and above its glyphs, so the
    // test does not hang on one font's exact metrics.
    EXPECT_GE(drawn.left(), 120);
    EXPECT_LT(drawn.left(), 126);
    EXPECT_GE(drawn.top(), 80);
    EXPECT_LT(drawn.top(), 95);
    EXPECT_GT(drawn.width(), 20);
    panel.SetBackdrop(ToPicture(Solid(300, 200, Qt::white)), 300, 200, 0, 0, 1);
    EXPECT_TRUE(BoundsOf(Shot(host), QColor(255, 0, 0)).isEmpty());
}

TEST_F(ButtonPanelTest, ALabelTakesTheColourOfItsButtonsState) {
    scratch.Save("wide.png", Solid(120, 40, QColor(230, 230, 230)));
    panel.AddButton("btnNext", "109,wide.png,100,100");
    const QColor colors[] = {{0, 0, 255},   {0, 160, 0}, {255, 0, 255},
                             {0, 200, 200}, {90, 90, 0}, {150, 150, 150}};
    // Colour numbers start at 1, so colors[0] becomes colour 1, used for Up, and colors[1] becomes
    // colour 2, used for Down.
    for (std::int16_t i = 0; i < 6; ++i) {
        panel.SetLabelColor(static_cast<std::int16_t>(colors[i].red()),
                            static_cast<std::int16_t>(colors[i].green()),
                            static_cast<std::int16_t>(colors[i].blue()),
                            static_cast<std::int16_t>(i + 1));
    }
    panel.SetLabelFontSize(14);
    panel.SetLabelFontBold(true);
    panel.SetButtonLabel("btnNext", "Next");
    const QRect button(100, 100, 120, 40);
    struct Row {
        const char* name;
        std::int16_t state;
        int colorIndex;
    };
    for (const Row& row :
         {Row{"up: colour 1", ButtonState::Up, 0}, Row{"down: colour 2", ButtonState::Down, 1}}) {
        SCOPED_TRACE(row.name);
        panel.SetButtonState("btnNext", row.state, true);
        const QImage shot = Shot(host);
        // Looks for both colours in each state, so a label drawn in the wrong colour, or in both,
        // fails. The grey picture contains neither.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(CountColor(shot, button, colors[i]) > 0, i == row.colorIndex) << i;
        }
    }
}

TEST_F(ButtonPanelTest, UnknownButtonsReadAsOffAndBadDefinitionsFail) {
    EXPECT_EQ(panel.GetButtonState("btnCheckBox4"), ButtonState::Off);
    EXPECT_FALSE(panel.IsButtonEnabled("btnCheckBox4"));
    EXPECT_TRUE(panel.IsButtonEnabled("btnA"));
    panel.SetButtonState("btnA", ButtonState::Down, true);
    // Enabled means Up only: a button that is Down is shown and can be clicked, yet reads as not
    // enabled.
    EXPECT_FALSE(panel.IsButtonEnabled("btnA"));
    panel.SetButtonState("btnCheckBox4", ButtonState::Off, true);
    // In turn: a first field that is not accepted, a missing coordinate, a coordinate that is no
    // number and a picture that does not exist. None may leave a button behind, so btnB afterwards
    // reads Off like any unknown name.
    for (const char* definition :
         {"110,a.png,1,2", "109,a.png,1", "109,a.png,x,2", "109,missing.png,1,2"}) {
        EXPECT_THROW(panel.AddButton("btnB", definition), Failure) << definition;
    }
    EXPECT_EQ(panel.GetButtonState("btnB"), ButtonState::Off);
}

TEST_F(ButtonPanelTest, GeometryIsInPixelsAndThePictureFileIsKeptEvenWhenUnreadable) {
    EXPECT_EQ(panel.Width(), 300);
    EXPECT_EQ(panel.Height(), 200);
    panel.SetLeft(7);
    panel.SetHeight(50);
    // The setters take pixels, unlike the constructor's layout, and each changes one value: top
    // stays 0 and width stays 300.
    EXPECT_EQ(Widget().geometry(), QRect(7, 0, 300, 50));
    const std::string notAPicture = scratch.Write("notes.png", "not a picture");
    panel.SetPictureFile(notAPicture);
    EXPECT_EQ(panel.PictureFile(), notAPicture);
    EXPECT_EQ(Widget().property("pictureFile").toString().toStdString(), notAPicture);
}

// The panel's picture file is decoded ahead on another thread and shown from the panel's first
// paint: one replaced by a backdrop before then is never shown (an unreadable one is never
// warned about), one shown is painted from its top-left corner.
TEST_F(ButtonPanelTest, ThePictureFileIsShownFromThePanelsFirstPaint) {
    const std::string notAPicture = scratch.Write("notes.png", "not a picture");
    const std::string picture = scratch.Save("picture.png", Solid(300, 200, QColor(200, 40, 40)));
    const QColor backdrop(10, 90, 250);
    struct Row {
        const char* name;
        const std::string* file;
        bool replaced;
        // An invalid colour means the painted result is not checked, as for the unreadable file.
        QColor painted;
        bool warned;
    };
    for (const Row& row :
         {Row{"replaced before painting", &notAPicture, true, backdrop, false},
          Row{"painted", &notAPicture, false, QColor(), true},
          Row{"a picture, painted", &picture, false, QColor(200, 40, 40), false}}) {
        SCOPED_TRACE(row.name);
        ::testing::internal::CaptureStderr();
        panel.SetPictureFile(*row.file);
        if (row.replaced)
            panel.SetBackdrop(ToPicture(Solid(300, 200, backdrop)), 300, 200, 0, 0, 1);
        // Taking the pixel forces the paint, which is when an unreadable file is warned about, so
        // it must come before the captured output is read. The point lies clear of btnA.
        const QColor shown = Pixel(QPoint(150, 150));
        const std::string errors = ::testing::internal::GetCapturedStderr();
        if (row.painted.isValid()) {
            EXPECT_EQ(shown, row.painted);
        }
        EXPECT_EQ(errors.find("refused") != std::string::npos, row.warned) << errors;
    }
}

}  // namespace
}  // namespace drillbook::platform
