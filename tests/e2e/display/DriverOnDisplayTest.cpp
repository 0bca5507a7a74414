// The scripted driver on a real X display: its pointer commands are real X input at the
// control's place on the screen, so a script meets what a person meets there.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DriverRun.h"
#include "ScreenOnDisplay.h"
#include "XvfbDisplay.h"

// Last: its macros would clash with names in the headers above.
#include <X11/Xlib.h>

namespace drillbook::e2e {
namespace {

// Another program on the same display: a window of its own laid over part of the screen, and
// where it sees the pointer.
class OtherProgram {
  public:
    explicit OtherProgram(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~OtherProgram() {
        if (display_) XCloseDisplay(display_);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Shows a grey window over `rect` of the screen, above every other window.
    void Cover(const QRect& rect) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0x808080;
        window_ =
            XCreateWindow(display_, DefaultRootWindow(display_), rect.x(), rect.y(),
                          static_cast<unsigned>(rect.width()), static_cast<unsigned>(rect.height()),
                          0, CopyFromParent, InputOutput, CopyFromParent,
                          CWOverrideRedirect | CWBackPixel, &attributes);
        // It takes the clicks on it, as a program's window does.
        XSelectInput(display_, window_, ButtonPressMask | ButtonReleaseMask);
        XMapRaised(display_, window_);
        XSync(display_, False);
    }
    void Uncover() {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }
    QPoint Pointer() const {
        // XQueryPointer also tells the window under the pointer and the place in it; only the
        // place on the root window is wanted.
        Window windows[2] = {};
        int onRoot[2] = {};
        int inWindow[2] = {};
        unsigned int buttons = 0;
        XQueryPointer(display_, DefaultRootWindow(display_), &windows[0], &windows[1], &onRoot[0],
                      &onRoot[1], &inWindow[0], &inWindow[1], &buttons);
        return {onRoot[0], onRoot[1]};
    }

  private:
    Display* display_;
    Window window_ = 0;
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The line that ended the command's answer: "ok" or "error ..."; empty when the host gave none.
std::string Outcome(DriverSession& session, const std::string& command) {
    const std::vector<std::string> lines = session.Command(command);
    return lines.empty() ? std::string() : lines.back();
}

bool HasStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// The sample lesson with its third set dropped from the Rules script: set 3's button lies
// under its cover.
void KeepTwoSets(const LessonCopy& lesson) {
    const std::string file = lesson.Folder() + "/rules.txt";
    std::ifstream in(file);
    std::ostringstream kept;
    for (std::string line; std::getline(in, line) && line != "set 3";) {
        kept << (line == "totalset 3" ? "totalset 2" : line) << '\n';
    }
    in.close();
    std::ofstream(file) << kept.str();
}

// drillbook-host --driver on the display, as Qt's X platform. The intro video's frames are
// turned into pictures on the processor, as offscreen: Qt would do it with OpenGL, whose
// software renderer compiles code at run time and then hangs under the sanitizers' slow
// unwinding, which the driver runs use.
std::unique_ptr<DriverSession> StartDriverOn(const XvfbDisplay& display,
                                             const std::string& lesson) {
    return std::make_unique<DriverSession>(
        DRILLBOOK_COMPONENT, lesson, std::vector<std::string>{},
        std::map<std::string, std::string>{{"DISPLAY", display.Name()},
                                           {"QT_QPA_PLATFORM", "xcb"},
                                           {"QT_XCB_GL_INTEGRATION", "none"}});
}

class DriverOnDisplay : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(display_.Name().empty()) << "cannot start Xvfb"; }

    std::unique_ptr<DriverSession> StartDriver(const std::string& lesson) {
        return StartDriverOn(display_, lesson);
    }

    // Where the tool's window lies on the screen.
    std::optional<QPoint> ToolOrigin(const std::string& lesson) const {
        const QImage picture(QString::fromStdString(lesson + "/pictures/background.png"));
        return FindTool(display_.Screenshot(), picture);
    }

    XvfbDisplay display_;
};

// A click on the question is a real click at its place on the screen: the question's sound
// plays. With another program's window over that place, the click goes to that window, as a
// person's would: the transcript says so and no sound plays.
TEST_F(DriverOnDisplay, AClickIsRealXInputAtTheControlsPlaceOnTheScreen) {
    const std::string lesson = DRILLBOOK_SAMPLE_LESSON;
    const auto session = StartDriver(lesson);
    session->Command("startup");
    session->Command("video end");
    ASSERT_EQ(Outcome(*session, "press background btnSet1"), "ok") << session->Transcript();
    ASSERT_EQ(Outcome(*session, "expect question.visible true"), "ok") << session->Transcript();
    const std::optional<QPoint> origin = ToolOrigin(lesson);
    ASSERT_TRUE(origin) << "the tool is not on the screen\n" << session->Transcript();

    OtherProgram other(display_.Name());
    const std::vector<std::string> heard = session->Command("click question");
    EXPECT_TRUE(Has(heard, "play \"audio/s1q1.wav\"")) << session->Transcript();
    EXPECT_FALSE(HasStarting(heard, "missed ")) << session->Transcript();
    // The X server's own pointer went there.
    const QPoint pointer = other.Pointer() - *origin;
    EXPECT_LE((pointer - sample::kQuestion.center()).manhattanLength(), 1)
        << pointer.x() << "," << pointer.y();

    other.Cover(QRect(*origin + sample::kQuestion.topLeft(), sample::kQuestion.size()));
    const std::vector<std::string> covered = session->Command("click question");
    EXPECT_TRUE(Has(covered, "missed \"btnQues\" covered by another window"))
        << session->Transcript();
    EXPECT_FALSE(HasStarting(covered, "play ")) << session->Transcript();

    other.Uncover();
    EXPECT_TRUE(Has(session->Command("click question"), "play \"audio/s1q1.wav\""))
        << session->Transcript();
    EXPECT_EQ(session->Finish(), 0) << session->Transcript();
}

// The pointer commands on a button: focus puts the X pointer on the button, blur takes it off
// the tool.
TEST_F(DriverOnDisplay, FocusAndBlurMoveTheRealPointerOntoAButtonAndOffTheTool) {
    const std::string lesson = DRILLBOOK_SAMPLE_LESSON;
    const auto session = StartDriver(lesson);
    session->Command("startup");
    session->Command("video end");
    const std::optional<QPoint> origin = ToolOrigin(lesson);
    ASSERT_TRUE(origin) << "the tool is not on the screen\n" << session->Transcript();
    OtherProgram other(display_.Name());

    EXPECT_EQ(Outcome(*session, "focus background btnSet2"), "ok") << session->Transcript();
    const QPoint onButton = other.Pointer() - *origin;
    EXPECT_LE((onButton - sample::kSet2.center()).manhattanLength(), 1)
        << onButton.x() << "," << onButton.y();

    EXPECT_EQ(Outcome(*session, "blur background btnSet2"), "ok") << session->Transcript();
    const QPoint off = other.Pointer() - *origin;
    EXPECT_FALSE(QRect(QPoint(0, 0), QSize(640, 480)).contains(off)) << off.x() << "," << off.y();
    EXPECT_EQ(session->Finish(), 0) << session->Transcript();
}

// On a screen smaller than the host's window, a button beyond the screen's edge cannot be
// clicked: the transcript says so, and the button does nothing.
TEST(DriverOnASmallDisplay, AButtonOffTheScreenIsNotClicked) {
    XvfbDisplay display(700, 420);
    ASSERT_FALSE(display.Name().empty()) << "cannot start Xvfb";
    const auto session = StartDriverOn(display, DRILLBOOK_SAMPLE_LESSON);
    session->Command("startup");
    session->Command("video end");
    // The toolbar's buttons lie from 434 px down the tool, below the screen's last line.
    const std::vector<std::string> lines = session->Command("press toolbar Help");
    EXPECT_TRUE(Has(lines, "missed \"Help\" off the screen")) << session->Transcript();
    EXPECT_FALSE(HasStarting(lines, "manager ResourceCommand")) << session->Transcript();
    // What is on the screen still takes clicks.
    const std::vector<std::string> set = session->Command("press background btnSet1");
    EXPECT_FALSE(HasStarting(set, "missed ")) << session->Transcript();
    EXPECT_EQ(Outcome(*session, "expect question.visible true"), "ok") << session->Transcript();
    EXPECT_EQ(session->Finish(), 0) << session->Transcript();
}

// What the driver's pointer meets where a person's would, the same on the display and offscreen:
// a set button under its cover, a switched-off button, a window that takes no input while the
// intro video plays (where a click skips the intro); and what a person then sees.
struct Route {
    const char* name;
    bool onDisplay;
};

class DriverMeetsWhatAPersonMeets : public DriverOnDisplay,
                                    public ::testing::WithParamInterface<Route> {};

TEST_P(DriverMeetsWhatAPersonMeets, CoveredHiddenAndDisabledControls) {
    LessonCopy lesson;
    KeepTwoSets(lesson);
    const auto session = GetParam().onDisplay ? StartDriver(lesson.Folder())
                                              : std::make_unique<DriverSession>(DRILLBOOK_COMPONENT,
                                                                                lesson.Folder());
    session->Command("startup");
    struct Step {
        const char* command;
        const char* reported;  // the line the command writes before its "ok"; null: none
        const char* expectation;
    };
    const Step steps[] = {
        // The intro video plays: the window takes no input, and the click skips the intro.
        {"press nav \"Main Menu\"", "missed \"Main Menu\" disabled", "window.enabled true"},
        {"video end", nullptr, "window.enabled true"},
        {"press background btnSet3", "missed \"btnSet3\" covered \"imgSet3Cover\"",
         "question.visible false"},
        {"press background btnNext", "missed \"btnNext\" hidden", "question.visible false"},
        {"press background btnSet2", nullptr, "question.visible true"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        const std::vector<std::string> lines = session->Command(step.command);
        ASSERT_FALSE(lines.empty()) << "no answer\n" << session->Transcript();
        EXPECT_EQ(lines.back(), "ok") << session->Transcript();
        if (step.reported) {
            EXPECT_TRUE(Has(lines, step.reported)) << session->Transcript();
        } else {
            EXPECT_FALSE(HasStarting(lines, "missed ")) << session->Transcript();
        }
        EXPECT_EQ(Outcome(*session, std::string("expect ") + step.expectation), "ok")
            << session->Transcript();
    }
    EXPECT_FALSE(HasStarting(session->Lines(), "manager NavigateTo")) << session->Transcript();
    EXPECT_TRUE(Has(session->Command("click question"), "play \"audio/s2q1.wav\""))
        << session->Transcript();
    EXPECT_EQ(session->Finish(), 0) << session->Transcript();
}

INSTANTIATE_TEST_SUITE_P(Routes, DriverMeetsWhatAPersonMeets,
                         ::testing::Values(Route{"OnTheDisplay", true}, Route{"Offscreen", false}),
                         [](const ::testing::TestParamInfo<Route>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace drillbook::e2e
