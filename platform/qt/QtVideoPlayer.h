#pragma once

#include <memory>
#include <string>

#include "platform/qt/ControlWidget.h"
#include "platform/qt/VideoBackend.h"
#include "platform/qt/VideoWidget.h"
#include "screen/controls/ControlTypes.h"
#include "screen/controls/VideoPlayer.h"

namespace drillbook::platform {

// The intro video, its frames painted by the control's own widget; geometry in twips on the
// background panel. The media backend (Qt Multimedia, in a module of its own) is loaded and
// made by the first OpenVideo of a file that passes the lesson's checks. OpenVideo waits (ignoring
// the learner's input) until the backend has loaded the file or refused it; Notify follows the end
// of the video, and also a playback error, so that the screen moves on. There is no control bar:
// ShowControlBar is only kept.
class QtVideoPlayer : public PlacedControl<VideoPlayer, VideoWidget> {
  public:
    QtVideoPlayer(QWidget* panel, const ControlLayout& layout, double twipsPerPixelX,
                  double twipsPerPixelY);
    ~QtVideoPlayer() override;

    void SetMovieFile(const std::string& path) override { movieFile_ = path; }
    std::string MovieFile() const override { return movieFile_; }
    void SetShowControlBar(bool show) override { showControlBar_ = show; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    void SetVisible(bool visible) override { widget_.SetVisible(visible); }
    bool Visible() const override { return widget_.Visible(); }

    void BringToFront() override { widget_.BringToFront(); }

    bool OpenVideo() override;
    void CueVideo() override;
    void PlayVideo(float speed, float frameRate, bool showVideo) override;
    void CloseVideo() override;

    // How long OpenVideo waits for the backend.
    static constexpr int kOpenTimeoutMs = 5000;

  private:
    // The media backend, made on first use; null when its module cannot be loaded.
    VideoBackend* Backend();
    void Ended();

    std::unique_ptr<VideoBackend> backend_;
    // The control's name, for the report of a failure that escapes its Notify handler.
    std::string name_;
    std::string movieFile_;
    bool showControlBar_ = false;
    bool enabled_ = true;
    bool playing_ = false;
};

}  // namespace drillbook::platform
