/*
 * Gets the video module's entry point through one module object that all calls share, and gives
 * the backend it makes to the caller to own.
 */
#include "platform/qt/VideoBackend.h"

#include "platform/modules/PlatformModule.h"

namespace drillbook::platform {

std::unique_ptr<VideoBackend> LoadVideoBackend(QWidget& owner, const VideoBackendEvents& events) {
    static PlatformModule module(kVideoModuleName, kVideoBackendEntry, "video");
    const auto entry = reinterpret_cast<VideoBackendEntry>(module.Entry());
    if (!entry) return nullptr;
    return std::unique_ptr<VideoBackend>(entry(&owner, &events));
}

}  // namespace drillbook::platform
