#include "platform/qt/QtVideoPlayer.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <optional>

#include "platform/qt/GuardedRaise.h"
#include "platform/qt/LessonFiles.h"

namespace drillbook::platform {

QtVideoPlayer::QtVideoPlayer(QWidget* panel, const ControlLayout& layout, double twipsPerPixelX,
                             double twipsPerPixelY)
    : PlacedControl(new VideoWidget(panel), layout, twipsPerPixelX, twipsPerPixelY, twipsPerPixelX,
                    twipsPerPixelY),
      name_(layout.name) {
    VideoWidget* video = widget_.get();
    QObject::connect(video, &VideoWidget::ended, video, [this] { Ended(); });
}

QtVideoPlayer::~QtVideoPlayer() {
    if (player_) {
        QObject::disconnect(player_, nullptr, widget_.get(), nullptr);
        player_->stop();
    }
    if (VideoWidget* video = widget_.get()) QObject::disconnect(video, nullptr, video, nullptr);
}

QMediaPlayer& QtVideoPlayer::Player() {
    if (player_) return *player_;
    // Made when a video is first opened: a lesson without one never starts the media backend.
    VideoWidget& video = widget_.Alive();
    player_ = new QMediaPlayer(&video);
    player_->setVideoSink(video.videoSink());
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, &video,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia) Ended();
                     });
    QObject::connect(player_, &QMediaPlayer::errorOccurred, &video, [this] { Ended(); });
    return *player_;
}

void QtVideoPlayer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    widget_.Alive().setPlayerEnabled(enabled);
}

bool QtVideoPlayer::OpenVideo() {
    if (!widget_.get() || !enabled_) return false;
    const std::optional<std::string> file = LessonFiles::Check(movieFile_, LessonFileKinds::Video);
    if (!file) return false;
    QMediaPlayer& player = Player();
    playing_ = false;
    widget_.Alive().clearFrame();
    const auto settled = [&player] {
        const QMediaPlayer::MediaStatus status = player.mediaStatus();
        return player.error() != QMediaPlayer::NoError || status == QMediaPlayer::LoadedMedia ||
               status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::InvalidMedia;
    };
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&] {
        if (settled()) loop.quit();
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    player.setSource(QUrl::fromLocalFile(QString::fromStdString(*file)));
    if (!settled()) {
        timeout.start(kOpenTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const QMediaPlayer::MediaStatus status = player.mediaStatus();
    const bool ready =
        player.error() == QMediaPlayer::NoError &&
        (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia);
    if (!ready) {
        player.setSource(QUrl());
        return false;
    }
    // Made for the first video that has sound: making an audio output looks for the sound
    // devices (some 10 ms), which a silent intro never needs.
    if (player.hasAudio() && !audio_) {
        audio_ = new QAudioOutput(&widget_.Alive());
        player.setAudioOutput(audio_);
    }
    return true;
}

void QtVideoPlayer::CueVideo() {
    if (player_) player_->setPosition(0);
}

void QtVideoPlayer::PlayVideo(float speed, float /*frameRate*/, bool showVideo) {
    if (!player_) return;
    if (speed > 0) player_->setPlaybackRate(speed);
    if (showVideo) widget_.SetVisible(true);
    playing_ = true;
    widget_.Alive().setSkippable(true);
    player_->play();
}

void QtVideoPlayer::CloseVideo() {
    playing_ = false;
    if (VideoWidget* video = widget_.get()) {
        video->setSkippable(false);
        video->clearFrame();
    }
    if (!player_) return;
    player_->stop();
    player_->setSource(QUrl());
}

void QtVideoPlayer::Ended() {
    // Only a video that was playing ends; a refused file is OpenVideo's answer.
    if (!playing_) return;
    playing_ = false;
    if (VideoWidget* video = widget_.get()) video->setSkippable(false);
    // Paused, not stopped: stopping a video that is still playing changes the pipeline's state
    // synchronously on this thread while the video sink's thread waits (up to 300 ms) for this
    // thread to take its frame. The screen hides the video on Notify; CloseVideo unloads it.
    if (player_ && player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
    GuardedRaise(name_, "Notify", events.Notify);
}

}  // namespace drillbook::platform
