#pragma once

#include <string>
#include <vector>

#include "fakes/FakeBase.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/MMControl.h"

namespace drillbook::fakes {

// The multimedia control: records its commands and the file of every "Play".
class FakeMMControl : public MMControl, public FakeBase {
  public:
    FakeMMControl(CallLog& log, const ControlLayout& layout) : FakeBase(log, layout.name) {}

    void SetDeviceType(const std::string& value) override {
        Store("DeviceType", deviceType, value);
    }
    void SetFileName(const std::string& value) override { Store("FileName", fileName, value); }
    void SetWait(bool value) override { Store("Wait", wait, value); }
    void SetCommand(const std::string& command) override {
        Put("Command", command);
        if (command == "Play") played.push_back(fileName);
    }

    std::string deviceType;
    std::string fileName;
    bool wait = false;
    // FileName at each "Play", in order.
    std::vector<std::string> played;
};

}  // namespace drillbook::fakes
