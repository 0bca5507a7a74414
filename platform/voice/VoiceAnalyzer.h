#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/voice/VoiceTrack.h"

namespace drillbook::platform {

// The loudness, pitch and spectrum of a voice, by aubio (YIN pitch, mel-cepstral coefficients),
// which lives in the voice module (see PlatformModule): the first analysis loads it, so a
// lesson that never compares voices never loads aubio and the libraries it links.
class VoiceAnalyzer {
  public:
    static constexpr int kSampleRate = 16000;

    // Loads the module ahead of the first analysis; false when it cannot be loaded.
    static bool Load();
    // `samples`: mono, kSampleRate. Nothing when the module cannot be loaded.
    static std::optional<VoiceTrack> Analyze(const std::vector<std::int16_t>& samples);
    // A sound file read whole, mixed down and resampled; nothing when it cannot be read either.
    static std::optional<VoiceTrack> AnalyzeFile(const std::string& path);
    // The file's sound as Analyze takes it; nothing when it cannot be read.
    static std::optional<std::vector<std::int16_t>> ReadFile(const std::string& path);
};

// The voice module's entry point, C-linked so that the loader finds it by name; the name
// carries the interface's version. False when aubio cannot be set up.
inline constexpr const char* kVoiceAnalysisEntry = "drillbook_voice_analysis_v2";
using VoiceAnalysisEntry = bool (*)(const std::int16_t* samples, std::size_t count,
                                    VoiceTrack* track);
inline constexpr const char* kVoiceModuleName = "libdrillbook-voice.so";

}  // namespace drillbook::platform
