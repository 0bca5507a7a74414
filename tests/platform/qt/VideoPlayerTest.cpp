#include <gtest/gtest.h>

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QPointer>
#include <QThread>

#include <memory>

#include "../../support/SkipOutsideCi.h"
#include "QtTestSupport.h"
#include "platform/qt/QtButtonPanel.h"
#include "platform/qt/QtLabel.h"
#include "platform/qt/QtVideoPlayer.h"
#include "screen/DesignedLayout.h"

namespace drillbook::platform {
namespace {

using namespace testing;

const std::string kIntro = DRILLBOOK_TEST_DATA "/../../lessons/sample/anim/intro.webm";
const std::string kSound = DRILLBOOK_TEST_DATA "/../../lessons/sample/audio/s1q1.wav";

// The sample lesson's video on a shown background panel at 15 twips per pixel: its designed
// place, then the configured one (24, 100, 320 x 240 pixels, given in twips).
class VideoPlayerTest : public ::testing::Test {
  protected:
    VideoPlayerTest()
        : background(&host, ControlLayout("rosBackground", 0, 0, 9600, 7200), 15, 15),
          prompt(&Panel(), layout::kPrompt, 15, 15),
          video(&Panel(), layout::kVideo, 15, 15) {
        video.BringToFront();
        video.SetLeft(24 * 15);
        video.SetTop(100 * 15);
        video.SetWidth(320 * 15);
        video.SetHeight(240 * 15);
        prompt.SetLeft(178 * 15);
        prompt.SetTop(280 * 15);
        prompt.SetWidth(180 * 15);
        prompt.SetHeight(60 * 15);
    }

    QWidget& Panel() { return *background.Widget(); }

    // Runs the event loop until `done` or `limitMs` have passed.
    template <typename Done>
    static bool WaitFor(Done done, int limitMs) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < limitMs) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return done();
    }

    HostWidget host{QSize(640, 480)};
    QtButtonPanel background;
    QtLabel prompt;
    QtVideoPlayer video;
};

// While it plays, the video's frames are painted by its own widget at its configured place,
// over the panel and under nothing else; no widget of the screen gets a native window, which
// on X would take the clicks meant for the controls painted over it.
TEST_F(VideoPlayerTest, TheVideoPaintsItsFramesAtItsConfiguredPlaceThroughPlayingAndItsEnd) {
    const QRect configured(24, 100, 320, 240);
    const auto expectPlaced = [&](const char* when) {
        SCOPED_TRACE(when);
        QWidget& widget = *video.Widget();
        EXPECT_EQ(widget.geometry(), configured);
        EXPECT_EQ(widget.mapTo(&host, QPoint(0, 0)), configured.topLeft());
        EXPECT_EQ(video.Left(), 24 * 15);
        EXPECT_EQ(video.Height(), 240 * 15);
        for (const QWidget* inner : host.findChildren<QWidget*>()) {
            EXPECT_EQ(inner->internalWinId(), 0u) << inner->objectName().toStdString();
        }
    };
    expectPlaced("configured");
    const QImage before = Shot(host);
    int notified = 0;
    video.events.Notify = [&] { ++notified; };
    video.SetMovieFile(kIntro);
    if (!video.OpenVideo()) DRILLBOOK_SKIP_OUTSIDE_CI("the media backend cannot play WebM here");
    expectPlaced("opened, before the first frame");
    EXPECT_EQ(Shot(host), before) << "an opened video paints nothing before its first frame";
    video.CueVideo();
    video.PlayVideo(1.0f, 30.0f, true);
    ASSERT_TRUE(WaitFor([&] { return video.Widget()->hasFrame(); }, 3000));
    QApplication::processEvents();
    expectPlaced("playing");
    const QImage playing = Shot(host);
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < playing.height(); ++y) {
        for (int x = 0; x < playing.width(); ++x) {
            if (playing.pixel(x, y) == before.pixel(x, y)) continue;
            ++(configured.contains(x, y) ? changedInside : changedOutside);
        }
    }
    EXPECT_GT(changedInside, configured.width() * configured.height() / 2);
    EXPECT_EQ(changedOutside, 0);
    ASSERT_TRUE(WaitFor([&] { return notified > 0; }, 10000));
    expectPlaced("ended");
    video.CloseVideo();
    EXPECT_EQ(Shot(host), before) << "a closed video paints nothing";
}

// A video that is not playing (none configured, not opened, closed) leaves what lies under it
// as it is, in pixels and for the mouse: a click at its place reaches the panel.
TEST_F(VideoPlayerTest, AVideoThatIsNotPlayingPaintsNothingAndTakesNoClicks) {
    video.SetVisible(false);
    QApplication::processEvents();
    const QImage without = Shot(host);
    video.SetVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(Shot(host), without);
    const QPoint inside = video.Widget()->geometry().center();
    EXPECT_EQ(Panel().childAt(inside), nullptr);
    EXPECT_EQ(QApplication::widgetAt(Panel().mapToGlobal(inside)), &Panel());
}

// A video ended before its end (by a scripted driver) no longer plays on: its sound and
// picture stop at once, and it can be cued and played again from its start.
TEST_F(VideoPlayerTest, AVideoEndedEarlyStopsPlayingAndPlaysAgainFromItsStart) {
    int notified = 0;
    video.events.Notify = [&] { ++notified; };
    video.SetMovieFile(kIntro);
    if (!video.OpenVideo()) DRILLBOOK_SKIP_OUTSIDE_CI("the media backend cannot play WebM here");
    const QMediaPlayer* player = video.Widget()->findChild<QMediaPlayer*>();
    ASSERT_NE(player, nullptr);
    video.CueVideo();
    video.PlayVideo(1.0f, 30.0f, true);
    ASSERT_TRUE(WaitFor([&] { return player->position() > 0; }, 2000));
    video.Widget()->endVideo();
    EXPECT_EQ(notified, 1);
    EXPECT_NE(player->playbackState(), QMediaPlayer::PlayingState);
    const qint64 at = player->position();
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(player->position(), at);

    video.CueVideo();
    video.PlayVideo(1.0f, 30.0f, true);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_TRUE(WaitFor([&] { return notified == 2; }, 10000));
    video.CloseVideo();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::StoppedState);
}

// The media backend's module is loaded, and its player made, by the first OpenVideo of a file
// that passes the lesson's checks: not with the control, not for a missing file.
TEST_F(VideoPlayerTest, TheMediaPlayerIsMadeByTheFirstOpenVideoOfAnExistingFile) {
    const auto players = [&] { return video.Widget()->findChildren<QMediaPlayer*>().size(); };
    EXPECT_EQ(players(), 0) << "made with the control";
    video.SetMovieFile(kIntro + ".missing");
    EXPECT_FALSE(video.OpenVideo());
    EXPECT_EQ(players(), 0) << "made for a missing file";
    video.SetMovieFile(kIntro);
    const bool opened = video.OpenVideo();
    EXPECT_EQ(players(), 1) << "the video module did not load";
    video.CloseVideo();
    if (!opened) DRILLBOOK_SKIP_OUTSIDE_CI("the media backend cannot play WebM here");
    EXPECT_TRUE(video.OpenVideo());
    EXPECT_EQ(players(), 1) << "a second player for the second opening";
}

// A control destroyed while its video plays: the frames its backend had already queued reach
// at most its widget, which then goes with the event loop (a crash here, or under the address
// sanitizer a use after free, is the fault).
TEST_F(VideoPlayerTest, AControlDestroyedWhileItsVideoPlaysLeavesNoFrameToALostControl) {
    auto other = std::make_unique<QtVideoPlayer>(&Panel(), layout::kVideo, 15, 15);
    other->SetMovieFile(kIntro);
    if (!other->OpenVideo()) DRILLBOOK_SKIP_OUTSIDE_CI("the media backend cannot play WebM here");
    other->PlayVideo(1.0f, 30.0f, true);
    const QPointer<VideoWidget> widget = other->Widget();
    ASSERT_TRUE(WaitFor([&] { return widget->hasFrame(); }, 3000));
    // The backend's threads go on queueing frames while this thread does not take them.
    QThread::msleep(200);
    other.reset();
    WaitFor([] { return false; }, 300);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
}

// A file with sound plays it through an audio output; a silent one (the sample's intro) gets
// none, and a silent file opened after one with sound keeps the output it has.
TEST_F(VideoPlayerTest, AnAudioOutputIsMadeForTheFirstFileWithSound) {
    struct Row {
        const std::string* file;
        bool withOutput;
    };
    for (const Row row : {Row{&kIntro, false}, Row{&kSound, true}, Row{&kIntro, true}}) {
        SCOPED_TRACE(*row.file);
        video.SetMovieFile(*row.file);
        if (!video.OpenVideo())
            DRILLBOOK_SKIP_OUTSIDE_CI("the media backend cannot play this file here");
        const QMediaPlayer* player = video.Widget()->findChild<QMediaPlayer*>();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->audioOutput() != nullptr, row.withOutput);
        EXPECT_EQ(video.Widget()->findChildren<QAudioOutput*>().size(), row.withOutput ? 1 : 0);
        video.CloseVideo();
    }
}

}  // namespace
}  // namespace drillbook::platform
