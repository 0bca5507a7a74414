#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace drillbook::platform {

// What the intro video's control hears from its media backend, on the widget's thread.
struct VideoBackendEvents {
    // A new frame to paint. A frame queued before the backend is destroyed may still arrive
    // after it, so this handler must not reach anything that goes with the backend.
    std::function<void(const QImage&)> frame;
    // The video has played to its end, or playback has failed.
    std::function<void()> ended;
};

// The media side of the intro video. It lives in a module of its own (Qt Multimedia and its
// media backend), which the component loads when a lesson first opens a video, so that a
// lesson without one never loads it.
class VideoBackend {
  public:
    virtual ~VideoBackend() = default;

    // Loads the file and waits (ignoring the learner's input) until the backend has loaded it
    // or refused it, at most `timeoutMs`; true when it can play.
    virtual bool Open(const std::string& file, int timeoutMs) = 0;
    // Back to the first frame.
    virtual void Rewind() = 0;
    // Plays at `speed` (the rate is kept when it is not above 0).
    virtual void Play(float speed) = 0;
    // Pauses a video that is playing.
    virtual void Pause() = 0;
    // Stops and unloads the video.
    virtual void Close() = 0;
};

// The media backend for the video painted by `owner`, whose objects are owner's children;
// null (after a warning) when the module cannot be loaded or its media player cannot be made,
// which the video's control takes as a video that is not there.
std::unique_ptr<VideoBackend> LoadVideoBackend(QWidget& owner, const VideoBackendEvents& events);

// The module's entry point, C-linked so that the loader finds it by name; the name carries the
// interface's version.
inline constexpr const char* kVideoBackendEntry = "drillbook_video_backend_v1";
using VideoBackendEntry = VideoBackend* (*)(QWidget* owner, const VideoBackendEvents* events);

// The module's file (see PlatformModule).
inline constexpr const char* kVideoModuleName = "libdrillbook-video.so";

}  // namespace drillbook::platform
