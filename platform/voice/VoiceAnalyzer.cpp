/*
 * Forwards voice analysis to a module loaded at run time; sound files are first turned into the
 * mono 16-bit samples that the module's entry function takes.
 */
#include "platform/voice/VoiceAnalyzer.h"

#include "platform/audio/SoundClip.h"
#include "platform/modules/PlatformModule.h"

namespace drillbook::platform {

namespace {

// The static is built on the first call and kept for later ones, so loading and analysis share one
// module.
VoiceAnalysisEntry Entry() {
    static PlatformModule module(kVoiceModuleName, kVoiceAnalysisEntry, "voice");
    return reinterpret_cast<VoiceAnalysisEntry>(module.Entry());
}

}  // namespace

bool VoiceAnalyzer::Load() { return Entry() != nullptr; }

std::optional<VoiceTrack> VoiceAnalyzer::Analyze(const std::vector<std::int16_t>& samples) {
    const VoiceAnalysisEntry entry = Entry();
    VoiceTrack track;
    // When the entry function returns false the track is dropped, so a partly filled one never
    // reaches the caller.
    if (!entry || !entry(samples.data(), samples.size(), &track)) return std::nullopt;
    return track;
}

std::optional<std::vector<std::int16_t>> VoiceAnalyzer::ReadFile(const std::string& path) {
    const std::optional<SoundClip> clip = SoundClip::Load(path);
    if (!clip) return std::nullopt;
    return clip->MonoPcm16(kSampleRate);
}

std::optional<VoiceTrack> VoiceAnalyzer::AnalyzeFile(const std::string& path) {
    const std::optional<std::vector<std::int16_t>> samples = ReadFile(path);
    if (!samples) return std::nullopt;
    return Analyze(*samples);
}

}  // namespace drillbook::platform
