#include "platform/qt/LiveWindowAudioControl.h"

#include <QCoreApplication>
#include <QString>

#include <utility>

namespace drillbook::platform {

void PaintPendingUpdates() {
    // Widgets ask for their paint with a posted update request to their window; deliver just
    // those, so no timer or input runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

LiveWindowAudioControl::LiveWindowAudioControl(std::unique_ptr<MMControl> device)
    : device_(std::move(device)) {}

void LiveWindowAudioControl::SetDeviceType(const std::string& deviceType) {
    device_->SetDeviceType(deviceType);
}

void LiveWindowAudioControl::SetFileName(const std::string& fileName) {
    device_->SetFileName(fileName);
}

void LiveWindowAudioControl::SetWait(bool wait) {
    wait_ = wait;
    device_->SetWait(wait);
}

void LiveWindowAudioControl::SetCommand(const std::string& command) {
    const bool waited = std::exchange(wait_, false);
    if (!waited || QString::fromStdString(command).compare("Play", Qt::CaseInsensitive) != 0) {
        device_->SetCommand(command);
        return;
    }
    PaintPendingUpdates();
    soundWait_.Run([&] { device_->SetCommand(command); });
}

}  // namespace drillbook::platform
