// The start-up benchmark's reference for a lesson with an intro video: a bare Qt program that
// opens a main window with an MDI area and one sub-window of the video's size, plays the video
// it is given into it (each frame from a QVideoSink shown as the sub-window's picture) and stays
// until it is ended.
//   bench_bare_video_window VIDEO WIDTH HEIGHT
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMediaPlayer>
#include <QPixmap>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: bench_bare_video_window VIDEO WIDTH HEIGHT\n", stderr);
        return 2;
    }
    QMainWindow window;
    auto* area = new QMdiArea;
    window.setCentralWidget(area);
    auto* video = new QLabel;
    video->setFixedSize(std::atoi(argv[2]), std::atoi(argv[3]));
    area->addSubWindow(video)->show();
    window.resize(1000, 760);
    window.show();

    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, video,
                     [video](const QVideoFrame& frame) {
                         if (frame.isValid()) video->setPixmap(QPixmap::fromImage(frame.toImage()));
                     });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &app, [&] {
        std::fprintf(stderr, "cannot play the video: %s\n", qPrintable(player.errorString()));
        app.exit(1);
    });
    player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    player.play();
    return app.exec();
}
