#pragma once

#include <optional>
#include <string>

#include "platform/voice/VoiceTrack.h"

namespace drillbook::platform {

// The loudness, pitch and spectrum of a sound file, by aubio (YIN pitch, mel-cepstral
// coefficients), which lives in the voice module (see PlatformModule): the first analysis
// loads it, so a lesson that never compares voices never loads aubio and the libraries it
// reads sound files with.
class VoiceAnalyzer {
  public:
    // Nothing when the module cannot be loaded or the file cannot be read.
    static std::optional<VoiceTrack> Analyze(const std::string& path);
};

// The voice module's entry point, C-linked so that the loader finds it by name; the name
// carries the interface's version. False when the file cannot be read.
inline constexpr const char* kVoiceAnalysisEntry = "drillbook_voice_analysis_v1";
using VoiceAnalysisEntry = bool (*)(const char* path, VoiceTrack* track);
inline constexpr const char* kVoiceModuleName = "libdrillbook-voice.so";

}  // namespace drillbook::platform
