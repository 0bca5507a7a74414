#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace drillbook::platform {

// One voice as the comparison view draws it: frame by frame, 10 ms apart, its loudness, its
// pitch in semitones about the speaker's own median pitch (not a number where the frame is
// unvoiced, so a contour has gaps rather than falls to zero) and its spectral shape (cepstral
// coefficients) for the alignment of two voices.
struct VoiceTrack {
    static constexpr double kFrameSeconds = 0.01;

    std::vector<float> loudnessDb;
    std::vector<float> semitones;
    std::vector<std::vector<float>> spectrum;
    // The median pitch of the voiced frames; 0 when none is voiced.
    float medianHz = 0.0f;

    std::size_t Frames() const { return loudnessDb.size(); }
    double Seconds() const { return static_cast<double>(Frames()) * kFrameSeconds; }
    static bool Voiced(float semitone) { return !std::isnan(semitone); }
};

}  // namespace drillbook::platform
