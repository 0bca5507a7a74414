#include "platform/qt/PaintFirstAudioControl.h"

#include <QCoreApplication>
#include <QString>

#include <utility>

namespace drillbook::platform {

void PaintPendingUpdates() {
    // Widgets ask for their paint with a posted update request to their window; deliver just
    // those, so no timer or input runs here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

PaintFirstAudioControl::PaintFirstAudioControl(std::unique_ptr<MMControl> device)
    : device_(std::move(device)) {}

void PaintFirstAudioControl::SetDeviceType(const std::string& deviceType) {
    device_->SetDeviceType(deviceType);
}

void PaintFirstAudioControl::SetFileName(const std::string& fileName) {
    device_->SetFileName(fileName);
}

void PaintFirstAudioControl::SetWait(bool wait) { device_->SetWait(wait); }

void PaintFirstAudioControl::SetCommand(const std::string& command) {
    if (QString::fromStdString(command).compare("Play", Qt::CaseInsensitive) == 0) {
        PaintPendingUpdates();
    }
    device_->SetCommand(command);
}

}  // namespace drillbook::platform
