#pragma once

#include <memory>
#include <string>

#include "platform/qt/SoundWait.h"
#include "screen/controls/MMControl.h"

namespace drillbook::platform {

// The multimedia control with the window alive while a waited "Play" holds the exercise back
// for the length of the sound. What the screen was told to show just before (a verdict, a
// checked box) is painted before the sound starts, for a learner who cannot hear it; then the
// window repaints, follows a resize and answers a screen reader until the sound has ended,
// while nothing of the exercise runs (see SoundWait).
class LiveWindowAudioControl : public MMControl {
  public:
    explicit LiveWindowAudioControl(std::unique_ptr<MMControl> device);

    void SetDeviceType(const std::string& deviceType) override;
    void SetFileName(const std::string& fileName) override;
    void SetWait(bool wait) override;
    void SetCommand(const std::string& command) override;

  private:
    std::unique_ptr<MMControl> device_;
    // Wait applies to the next command only, as the device has it.
    bool wait_ = false;
    SoundWait soundWait_;
};

// Paints every widget whose update is pending and hands the result to the display now.
void PaintPendingUpdates();

}  // namespace drillbook::platform
