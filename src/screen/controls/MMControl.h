#pragma once

#include <string>

namespace drillbook {

// The multimedia control. Assigning Command runs the named command ("Open", "Play", "Close")
// on the device; with Wait true the command returns when it has completed.
class MMControl {
  public:
    virtual ~MMControl() = default;

    virtual void SetDeviceType(const std::string& deviceType) = 0;
    virtual void SetFileName(const std::string& fileName) = 0;
    virtual void SetWait(bool wait) = 0;
    virtual void SetCommand(const std::string& command) = 0;
};

}  // namespace drillbook
