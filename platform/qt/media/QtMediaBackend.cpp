// The intro video's media backend on Qt Multimedia: loaded by the component only when a lesson
// opens a video, so that a lesson without one never loads Qt Multimedia and its tree.

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <iostream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/qt/VideoBackend.h"
#include "platform/qt/media/GStreamerElements.h"

namespace drillbook::platform {
namespace {

// The GStreamer elements that Qt 6.4's GStreamer media player makes and links: in its
// constructor (the track selectors, the video output, the decoder) and when it opens a file (the
// URI decoder, its file source and type finder), as GStreamer's log of both names them.
const std::vector<std::string> kPlayerElements = {"input-selector", "queue",        "identity",
                                                  "fakesink",       "videoconvert", "decodebin",
                                                  "uridecodebin",   "filesrc",      "typefind"};

// Whether a media player can be made, said once in the log when not. GStreamer reads its
// registry of elements once, when it starts, so the answer holds for the process's life.
bool PlayerCanBeMade() {
    static const bool made = [] {
        const std::vector<std::string> missing = MissingGStreamerElements(kPlayerElements);
        if (missing.empty()) return true;
        std::cerr << "drillbook: no video is played: GStreamer lacks the elements";
        for (const std::string& name : missing) std::cerr << ' ' << name;
        std::cerr << " (gstreamer1.0-plugins-base)\n";
        return false;
    }();
    return made;
}

// The media player, its video sink and (for a video with sound) its audio output, all
// children of the widget that paints the frames.
class QtMediaBackend : public VideoBackend {
  public:
    QtMediaBackend(QWidget& owner, const VideoBackendEvents& events)
        : owner_(&owner), events_(events) {
        sink_ = new QVideoSink(&owner);
        player_ = new QMediaPlayer(&owner);
        player_->setVideoSink(sink_);
        // The sink hears of frames on the media backend's thread; the frame is taken on the
        // widget's. A frame queued before this backend goes may still arrive after it: the
        // call holds its own copy of the handler, nothing of this object.
        connections_.push_back(QObject::connect(
            sink_, &QVideoSink::videoFrameChanged, &owner,
            [frame = events.frame](const QVideoFrame& video) {
                if (video.isValid() && frame) frame(video.toImage());
            },
            Qt::QueuedConnection));
        connections_.push_back(QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, &owner,
                                                [this](QMediaPlayer::MediaStatus status) {
                                                    if (status == QMediaPlayer::EndOfMedia) Ended();
                                                }));
        connections_.push_back(
            QObject::connect(player_, &QMediaPlayer::errorOccurred, &owner, [this] { Ended(); }));
    }

    ~QtMediaBackend() override {
        for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
        if (player_) player_->stop();
    }

    bool Open(const std::string& file, int timeoutMs) override {
        if (!player_) return false;
        QMediaPlayer& player = *player_;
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
        player.setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
        if (!settled()) {
            timeout.start(timeoutMs);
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
        if (player.hasAudio() && !audio_ && owner_) {
            audio_ = new QAudioOutput(owner_);
            player.setAudioOutput(audio_);
        }
        return true;
    }

    void Rewind() override {
        if (player_) player_->setPosition(0);
    }

    void Play(float speed) override {
        if (!player_) return;
        if (speed > 0) player_->setPlaybackRate(speed);
        player_->play();
    }

    void Pause() override {
        // Paused, not stopped: stopping a video that is still playing changes the pipeline's
        // state synchronously on this thread while the video sink's thread waits (up to
        // 300 ms) for this thread to take its frame.
        if (player_ && player_->playbackState() == QMediaPlayer::PlayingState) player_->pause();
    }

    void Close() override {
        if (!player_) return;
        player_->stop();
        player_->setSource(QUrl());
    }

  private:
    void Ended() {
        if (events_.ended) events_.ended();
    }

    QPointer<QWidget> owner_;
    VideoBackendEvents events_;
    QPointer<QMediaPlayer> player_;
    QPointer<QVideoSink> sink_;
    QPointer<QAudioOutput> audio_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace
}  // namespace drillbook::platform

extern "C" __attribute__((visibility("default"))) drillbook::platform::VideoBackend*
drillbook_video_backend_v1(QWidget* owner, const drillbook::platform::VideoBackendEvents* events) {
    if (!drillbook::platform::PlayerCanBeMade()) return nullptr;
    return new drillbook::platform::QtMediaBackend(*owner, *events);
}
static_assert(
    std::is_same_v<decltype(&drillbook_video_backend_v1), drillbook::platform::VideoBackendEntry>,
    "the entry point has the loader's type");
