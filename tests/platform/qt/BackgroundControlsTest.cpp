/*
 * Drives the Qt image, label, timer and video controls on a real host window and checks them
 * through their properties, rendered pixels and event callbacks. The fixture puts a button panel
 * on the host, and the visual controls become children of that panel, so a pixel position in the
 * window is the panel's offset plus the control's. Layouts are in twips at 15 to the pixel. Timer
 * and video events arrive through the Qt event loop, so the tests have to run it with WaitFor or
 * RunFor before they look at a counter.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "../../support/SkipOutsideCi.h"
#include "QtTestSupport.h"
#include "platform/qt/PictureConversion.h"
#include "platform/qt/QtButtonPanel.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/QtTimer.h"
#include "platform/qt/QtVideoPlayer.h"

namespace drillbook::platform {
namespace {

using namespace testing;

// Runs the event loop until `done` or `limitMs` have passed.
template <typename Done>
bool WaitFor(Done done, int limitMs = 5000) {
    // A pass handles events for up to 10 ms, so `done` is asked again between passes. The last
    // call decides the result, which lets a condition met during the final pass still count.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

void RunFor(int ms) {
    // The condition never holds, so the full time passes; used to show that nothing more happens.
    WaitFor([] { return false; }, ms);
}

// The background panel at (30, 20) of a shown window: its controls lie on it in twips.
class BackgroundControlsTest : public ::testing::Test {
  protected:
    // 450 / 15 = 30 and 300 / 15 = 20 give the position, 4500 / 15 = 300 and 3000 / 15 = 200 the
    // size in pixels.
    BackgroundControlsTest()
        : background(&host, ControlLayout("rosBackground", 450, 300, 4500, 3000), 15, 15) {}

    QWidget& Panel() { return *background.Widget(); }

    // Declared before the panel, which is built on it and has to be destroyed first.
    HostWidget host;
    QtButtonPanel background;
};

TEST_F(BackgroundControlsTest, AnImageShowsItsPictureOverItsTwipsGeometry) {
    QtImage image(&Panel(), ControlLayout("imgPhoto", 150, 300, 600, 450, false), 15, 15);
    EXPECT_FALSE(image.Visible());
    // Smaller than the 40 by 30 pixel control, so the colour reaches the control's last pixel,
    // checked below, only if the picture is stretched.
    const PicturePtr picture = ToPicture(Solid(20, 10, QColor(10, 200, 30)));
    image.SetPicture(picture);
    image.SetVisible(true);
    EXPECT_EQ(image.GetPicture(), picture);
    EXPECT_EQ(image.Widget()->geometry(), QRect(10, 20, 40, 30));
    EXPECT_EQ(image.Left(), 150);
    EXPECT_EQ(image.Height(), 450);
    // Stretched over the whole control.
    EXPECT_EQ(PixelAt(host, {30 + 10 + 39, 20 + 20 + 29}), QColor(10, 200, 30));
    image.SetWidth(300);
    EXPECT_EQ(image.Widget()->width(), 20);
}

TEST_F(BackgroundControlsTest, ALabelShowsItsCaptionInItsColourAndFont) {
    QtLabel label(&Panel(),
                  ControlLayout("lblPrompt", 300, 300, 3000, 900).WithFont("Arial", 9.75f, true),
                  15, 15);
    EXPECT_TRUE(label.Widget()->font().bold());
    label.SetCaption("Choose a set");
    label.SetForeColor(0xFF0000);  // blue
    label.SetFontSize(14);
    label.SetFontItalic(true);
    EXPECT_EQ(label.Caption(), "Choose a set");
    EXPECT_EQ(label.Widget()->font().pointSizeF(), 14.0);
    EXPECT_TRUE(label.Widget()->font().italic());
    // The colour value keeps blue in its high byte, so 0xFF0000 is sought as QColor(0, 0, 255).
    // The label starts at (30 + 20, 20 + 20) in the window, and its text has to begin within 10
    // pixels of the top.
    const QRect text = BoundsOf(Shot(host), QColor(0, 0, 255));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 30 + 20);
    EXPECT_GE(text.top(), 20 + 20);
    EXPECT_LT(text.top(), 20 + 20 + 10);
    label.SetVisible(false);
    EXPECT_TRUE(BoundsOf(Shot(host), QColor(0, 0, 255)).isEmpty());
}

TEST_F(BackgroundControlsTest, ATimerTicksOnceAfterItsIntervalAndNeverWithIntervalZero) {
    QtTimer timer(&host, TimerLayout{"tmrAnswer", 0, false});
    int ticks = 0;
    timer.events.Timer = [&] { ++ticks; };
    timer.SetEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(ticks, 0);
    // The timer is still enabled from above, so giving it an interval is enough to start it. The
    // tick then disables it, and the next 100 ms, five intervals long, must bring no second one.
    timer.SetInterval(20);
    EXPECT_TRUE(WaitFor([&] { return ticks > 0; }));
    EXPECT_FALSE(timer.Enabled());
    RunFor(100);
    EXPECT_EQ(ticks, 1);
    // Disabled before its time, it never ticks.
    timer.SetEnabled(true);
    timer.SetEnabled(false);
    RunFor(100);
    EXPECT_EQ(ticks, 1);
}

TEST_F(BackgroundControlsTest, AVideoThatCannotBePlayedDoesNotOpen) {
    Scratch scratch;
    // In pixels, 2325 / 15 = 155, 2040 / 15 = 136, 1020 / 15 = 68 and 510 / 15 = 34.
    QtVideoPlayer video(&Panel(), ControlLayout("Orvmovie", 2325, 2040, 1020, 510), 15, 15);
    EXPECT_EQ(video.Width(), 1020);
    EXPECT_EQ(video.Widget()->geometry(), QRect(155, 136, 68, 34));
    struct Row {
        const char* name;
        std::string file;
        bool enabled;
    };
    for (const Row& row : {Row{"missing file", scratch.File("intro.webm"), true},
                           Row{"not a video", scratch.Write("intro.avi", "nothing here"), true},
                           Row{"player disabled", scratch.Write("other.webm", "x"), false}}) {
        SCOPED_TRACE(row.name);
        video.SetEnabled(row.enabled);
        video.SetMovieFile(row.file);
        // The file name is kept even though opening it fails. One player serves all rows, and the
        // disabled row comes last because the property checked after the loop reflects it.
        EXPECT_EQ(video.MovieFile(), row.file);
        EXPECT_FALSE(video.OpenVideo());
    }
    EXPECT_FALSE(video.Widget()->property("playerEnabled").toBool());
}

TEST_F(BackgroundControlsTest, APlayedVideoNotifiesItsEndOnce) {
    const std::string intro = DRILLBOOK_TEST_DATA "/../../lessons/sample/anim/intro.webm";
    QtVideoPlayer video(&Panel(), ControlLayout("Orvmovie", 2325, 2040, 1020, 510), 15, 15);
    int notified = 0;
    video.events.Notify = [&] { ++notified; };
    video.SetMovieFile(intro);
    if (!video.OpenVideo()) DRILLBOOK_SKIP_OUTSIDE_CI("the media backend cannot play WebM here");
    // Hidden first, so that the check after PlayVideo shows that playing makes the player visible.
    video.SetVisible(false);
    video.CueVideo();
    video.PlayVideo(1.0f, 30.0f, true);
    EXPECT_TRUE(video.Visible());
    // The sample's intro lasts two seconds.
    EXPECT_TRUE(WaitFor([&] { return notified > 0; }, 10000));
    // Played again, a scripted driver ends it early; the end is told once.
    video.CueVideo();
    video.PlayVideo(1.0f, 30.0f, true);
    // The first call ends the running play and the second finds it already ended. With the natural
    // end of the first play that makes two notifications; the events run afterwards give a surplus
    // one time to show.
    video.Widget()->endVideo();
    video.Widget()->endVideo();
    RunFor(100);
    EXPECT_EQ(notified, 2);
    video.CloseVideo();
}

}  // namespace
}  // namespace drillbook::platform
