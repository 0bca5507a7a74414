/*
 * Passes each call on to the wrapped control and writes a trace line ahead of a Play command.
 * SetFileName has to come before that command, because the line quotes the name last set.
 */
#include "TracedAudioControl.h"

#include "platform/qt/DriverTrace.h"
#include "tool/SettingsCollection.h"

namespace drillbook::component {
namespace {

// Neither string sorting before the other means they are equal without regard to case, so "play"
// matches too.
bool IsPlay(const std::string& command) {
    const CaseInsensitiveLess less;
    return !less(command, "Play") && !less("Play", command);
}

}  // namespace

TracedAudioControl::TracedAudioControl(std::unique_ptr<MMControl> device)
    : device_(std::move(device)) {}

void TracedAudioControl::SetDeviceType(const std::string& deviceType) {
    device_->SetDeviceType(deviceType);
}

void TracedAudioControl::SetFileName(const std::string& fileName) {
    fileName_ = fileName;
    device_->SetFileName(fileName);
}

void TracedAudioControl::SetWait(bool wait) { device_->SetWait(wait); }

void TracedAudioControl::SetCommand(const std::string& command) {
    if (platform::DriverTrace::Active() && IsPlay(command)) {
        platform::DriverTrace::Emit("play " + platform::DriverTrace::Quote(fileName_));
    }
    device_->SetCommand(command);
}

}  // namespace drillbook::component
