#include "platform/voice/VoiceAnalyzer.h"

#include "platform/modules/PlatformModule.h"

namespace drillbook::platform {

std::optional<VoiceTrack> VoiceAnalyzer::Analyze(const std::string& path) {
    static PlatformModule module(kVoiceModuleName, kVoiceAnalysisEntry, "voice");
    const auto entry = reinterpret_cast<VoiceAnalysisEntry>(module.Entry());
    VoiceTrack track;
    if (!entry || !entry(path.c_str(), &track)) return std::nullopt;
    return track;
}

}  // namespace drillbook::platform
