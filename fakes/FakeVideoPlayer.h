/*
 * Stands in for a video player by keeping the properties it is given and passing each operation to
 * Call, with nothing played. Opening, cueing, playing and closing change no field here, so no
 * order among them is enforced. Playback ends only when a test calls End, which raises Notify.
 */
#pragma once

#include <optional>
#include <string>

#include "fakes/FakeControl.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/VideoPlayer.h"

namespace drillbook::fakes {

// The intro video player; geometry in twips. OpenVideo gives `openResult`.
class FakeVideoPlayer : public FakeControl<VideoPlayer> {
  public:
    FakeVideoPlayer(CallLog& log, const ControlLayout& layout)
        : FakeControl(log, layout), visible(layout.visible) {}

    // The video has played to its end.
    void End() {
        Event("Notify");
        Raise(events.Notify);
    }

    void SetMovieFile(const std::string& value) override { Store("MovieFile", movieFile, value); }
    std::string MovieFile() const override { return Read("MovieFile", movieFile); }
    void SetShowControlBar(bool value) override { Store("ShowControlBar", showControlBar, value); }
    void SetEnabled(bool value) override { Store("Enabled", enabled, value); }
    bool Enabled() const override { return Read("Enabled", enabled); }
    void SetVisible(bool value) override { Store("Visible", visible, value); }
    bool Visible() const override { return Read("Visible", visible); }
    void BringToFront() override { Call("BringToFront"); }
    bool OpenVideo() override {
        // The movie file is not consulted: the result is openResult even when none was set.
        Call("OpenVideo");
        return openResult;
    }
    void CueVideo() override { Call("CueVideo"); }
    void PlayVideo(float speed, float frameRate, bool showVideo) override {
        Call("PlayVideo", speed, frameRate, showVideo);
    }
    void CloseVideo() override { Call("CloseVideo"); }

    bool openResult = true;
    std::string movieFile;
    // Empty until the setter runs, so a test can tell "never set" from "set to false".
    std::optional<bool> showControlBar;
    bool enabled = true;
    // Starts from the layout, unlike enabled, which starts true.
    bool visible;
};

}  // namespace drillbook::fakes
