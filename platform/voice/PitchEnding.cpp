/*
 * Tells whether a voice ends higher, lower or level by averaging the semitones of its last voiced
 * frames, and gives the words for the answer.
 */
#include "platform/voice/PitchEnding.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <numeric>
#include <vector>

namespace drillbook::platform {
namespace {

constexpr std::size_t kFewestFrames = 10;
constexpr std::size_t kShortestEndFrames = 20;
// Semitones from the median: within this either way the voice ends level.
constexpr double kLevelRange = 2.0;

}  // namespace

PitchEnding EndingOf(const VoiceTrack& track) {
    std::vector<float> voiced;
    std::copy_if(track.semitones.begin(), track.semitones.end(), std::back_inserter(voiced),
                 VoiceTrack::Voiced);
    // Past this check the count below is at least 10, so the mean never divides by zero.
    if (voiced.size() < kFewestFrames) return PitchEnding::Unknown;
    // 100 voiced frames give max(20, 25) = 25, 40 give 20, and 12 give all 12, as the outer min
    // keeps the count within what there is.
    const std::size_t count =
        std::min(voiced.size(), std::max(kShortestEndFrames, voiced.size() / 4));
    // The median is 0 semitones.
    const double end =
        std::accumulate(voiced.end() - static_cast<std::ptrdiff_t>(count), voiced.end(), 0.0) /
        static_cast<double>(count);
    // Exactly 2 semitones either way still counts as level.
    if (end > kLevelRange) return PitchEnding::Rose;
    if (end < -kLevelRange) return PitchEnding::Fell;
    return PitchEnding::Level;
}
const char* EndingWord(PitchEnding ending) {
    switch (ending) {
        case PitchEnding::Rose:
            return "rose";
        case PitchEnding::Fell:
            return "fell";
        case PitchEnding::Level:
            return "stayed level";
        case PitchEnding::Unknown:
            break;
    }
    return "could not be followed";
}

}  // namespace drillbook::platform
