#include "platform/qt/QtVideoPlayer.h"

#include <QPointer>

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
    backend_.reset();
    if (VideoWidget* video = widget_.get()) QObject::disconnect(video, nullptr, video, nullptr);
}

VideoBackend* QtVideoPlayer::Backend() {
    if (backend_) return backend_.get();
    // Made when a video is first opened: a lesson without one never loads the media backend.
    VideoWidget& video = widget_.Alive();
    VideoBackendEvents events;
    // A frame may arrive after this control has gone: only the widget is reached.
    events.frame = [shown = QPointer<VideoWidget>(&video)](const QImage& frame) {
        if (shown) shown->showFrame(frame);
    };
    events.ended = [this] { Ended(); };
    backend_ = LoadVideoBackend(video, events);
    return backend_.get();
}

void QtVideoPlayer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    widget_.Alive().setPlayerEnabled(enabled);
}

bool QtVideoPlayer::OpenVideo() {
    if (!widget_.get() || !enabled_) return false;
    const std::optional<std::string> file = LessonFiles::Check(movieFile_, LessonFileKinds::Video);
    if (!file) return false;
    VideoBackend* backend = Backend();
    if (!backend) return false;
    playing_ = false;
    widget_.Alive().clearFrame();
    return backend->Open(*file, kOpenTimeoutMs);
}

void QtVideoPlayer::CueVideo() {
    if (backend_) backend_->Rewind();
}

void QtVideoPlayer::PlayVideo(float speed, float /*frameRate*/, bool showVideo) {
    if (!backend_) return;
    if (showVideo) widget_.SetVisible(true);
    playing_ = true;
    widget_.Alive().setSkippable(true);
    backend_->Play(speed);
}

void QtVideoPlayer::CloseVideo() {
    playing_ = false;
    if (VideoWidget* video = widget_.get()) {
        video->setSkippable(false);
        video->clearFrame();
    }
    if (backend_) backend_->Close();
}

void QtVideoPlayer::Ended() {
    // Only a video that was playing ends; a refused file is OpenVideo's answer.
    if (!playing_) return;
    playing_ = false;
    if (VideoWidget* video = widget_.get()) video->setSkippable(false);
    // The screen hides the video on Notify; CloseVideo unloads it.
    if (backend_) backend_->Pause();
    GuardedRaise(name_, "Notify", events.Notify);
}

}  // namespace drillbook::platform
