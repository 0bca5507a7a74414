#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/voice/PitchEnding.h"
#include "platform/voice/VoiceTrack.h"

namespace drillbook::platform {

// The model answer and the learner's answer as the comparison view shows them: each cut to
// the stretch where it is spoken, the learner's frames aligned onto the model's time, and
// which way each one's pitch goes at the end.
struct ComparedVoices {
    VoiceTrack model;
    VoiceTrack learner;
    // The learner's frames before `learner`, in the recording.
    std::size_t learnerStart = 0;
    // For each learner frame, the model frame said at the same point.
    std::vector<std::size_t> learnerToModel;
    PitchEnding modelEnding = PitchEnding::Unknown;
    PitchEnding learnerEnding = PitchEnding::Unknown;
};

ComparedVoices CompareVoices(const VoiceTrack& model, const VoiceTrack& learner);

// The stretch of `track` from its first to its last frame within 30 dB of its loudest, where
// the voice is; the silence a recording starts and ends with is left out.
VoiceTrack SpokenPart(const VoiceTrack& track);
// The frame of `track` that SpokenPart starts at.
std::size_t SpokenStart(const VoiceTrack& track);

// What a screen reader says of the comparison: the two lengths and the two endings.
std::string SummaryText(const ComparedVoices& voices);

}  // namespace drillbook::platform
