#pragma once

#include <memory>
#include <string>

#include "screen/controls/MMControl.h"

namespace drillbook::component {

// The multimedia control as the screen gets it: every "Play" is written to the driver trace
// as "play PATH" before the real device plays the sound.
class TracedAudioControl : public MMControl {
  public:
    explicit TracedAudioControl(std::unique_ptr<MMControl> device);

    void SetDeviceType(const std::string& deviceType) override;
    void SetFileName(const std::string& fileName) override;
    void SetWait(bool wait) override;
    void SetCommand(const std::string& command) override;

  private:
    std::unique_ptr<MMControl> device_;
    std::string fileName_;
};

}  // namespace drillbook::component
