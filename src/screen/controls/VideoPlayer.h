#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace drillbook {

struct VideoPlayerEvents {
    // The video has ended.
    std::function<void()> Notify;
};

// The intro video on the background panel. Geometry in twips.
class VideoPlayer {
  public:
    virtual ~VideoPlayer() = default;

    VideoPlayerEvents events;

    virtual void SetMovieFile(const std::string& path) = 0;
    virtual std::string MovieFile() const = 0;
    virtual void SetShowControlBar(bool show) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;

    virtual void SetLeft(std::int32_t left) = 0;
    virtual std::int32_t Left() const = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual std::int32_t Top() const = 0;
    virtual void SetWidth(std::int32_t width) = 0;
    virtual std::int32_t Width() const = 0;
    virtual void SetHeight(std::int32_t height) = 0;
    virtual std::int32_t Height() const = 0;
    virtual void BringToFront() = 0;

    // True when the video is ready to play.
    virtual bool OpenVideo() = 0;
    virtual void CueVideo() = 0;
    virtual void PlayVideo(float speed, float frameRate, bool showVideo) = 0;
    virtual void CloseVideo() = 0;
};

}  // namespace drillbook
