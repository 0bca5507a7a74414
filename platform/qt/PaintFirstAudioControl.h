#pragma once

#include <memory>
#include <string>

#include "screen/controls/MMControl.h"

namespace drillbook::platform {

// The multimedia control with the screen brought up to date before each sound: a waited
// "Play" blocks the user-interface thread for the length of the sound, and what the screen
// was told to show just before (a verdict, a checked box) must be on the display while it
// plays, for a learner who cannot hear it too. Only paints run, no other event.
class PaintFirstAudioControl : public MMControl {
  public:
    explicit PaintFirstAudioControl(std::unique_ptr<MMControl> device);

    void SetDeviceType(const std::string& deviceType) override;
    void SetFileName(const std::string& fileName) override;
    void SetWait(bool wait) override;
    void SetCommand(const std::string& command) override;

  private:
    std::unique_ptr<MMControl> device_;
};

// Paints every widget whose update is pending and hands the result to the display now.
void PaintPendingUpdates();

}  // namespace drillbook::platform
