// The start-up benchmark's reference for a lesson with an intro video: a bare Qt program that
// opens a main window with an MDI area and one sub-window holding a QVideoWidget, plays the
// video it is given, says "ready" once the first frame has reached the widget and exits.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: bench_bare_video_window VIDEO\n", stderr);
        return 2;
    }
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* video = new QVideoWidget;
    area->addSubWindow(video)->show();
    window.resize(800, 600);
    window.show();

    QMediaPlayer player;
    player.setVideoOutput(video);
    bool shown = false;
    QObject::connect(video->videoSink(), &QVideoSink::videoFrameChanged, &app,
                     [&](const QVideoFrame& frame) {
                         if (shown || !frame.isValid()) return;
                         shown = true;
                         // The frame is painted from the event loop; say so after that.
                         QTimer::singleShot(0, &app, [&] {
                             std::puts("ready");
                             std::fflush(stdout);
                             app.quit();
                         });
                     });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &app, [&] {
        std::fprintf(stderr, "cannot play the video: %s\n", qPrintable(player.errorString()));
        app.exit(1);
    });
    // A video that never shows a frame ends the run instead of holding up the benchmark.
    QTimer::singleShot(10000, &app, [&] {
        std::fputs("no frame within 10 s\n", stderr);
        app.exit(1);
    });
    player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    player.play();
    return app.exec();
}
