/*
 * Cuts the model's and the learner's recordings down to their spoken stretch and compares what is
 * left. CompareVoices cuts both tracks first, then aligns their spectra and reads their pitch
 * endings, so frame numbers in the alignment count from the cut starts. The learner's start is
 * kept beside them to lead back to the recording. SummaryText turns the result into one sentence.
 */
#include "platform/voice/ComparedVoices.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/voice/VoiceAlignment.h"

namespace drillbook::platform {
namespace {

constexpr float kSpokenRangeDb = 30.0f;

template <typename T>
std::vector<T> Slice(const std::vector<T>& values, std::size_t first, std::size_t end) {
    return std::vector<T>(values.begin() + static_cast<std::ptrdiff_t>(first),
                          values.begin() + static_cast<std::ptrdiff_t>(end));
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

namespace {

// The frames of `track` from its first to its last within 30 dB of its loudest.
std::pair<std::size_t, std::size_t> SpokenRange(const VoiceTrack& track) {
    if (track.Frames() == 0) return {0, 0};
    // max_element is dereferenced at once and so needs at least one frame, which the return above
    // ensures.
    const float loudest = *std::max_element(track.loudnessDb.begin(), track.loudnessDb.end());
    auto spoken = [&](float db) { return db > loudest - kSpokenRangeDb; };
    const auto first = std::find_if(track.loudnessDb.begin(), track.loudnessDb.end(), spoken);
    const auto last = std::find_if(track.loudnessDb.rbegin(), track.loudnessDb.rend(), spoken);
    // The end is exclusive. With levels -60, -20, -10, -35, -50 the limit is -40: first is 1, one
    // frame is skipped from the back, and the range is 1 to 5 - 1 = 4.
    return {static_cast<std::size_t>(first - track.loudnessDb.begin()),
            track.Frames() - static_cast<std::size_t>(last - track.loudnessDb.rbegin())};
}

}  // namespace

std::size_t SpokenStart(const VoiceTrack& track) { return SpokenRange(track).first; }

VoiceTrack SpokenPart(const VoiceTrack& track) {
    if (track.Frames() == 0) return track;
    const auto [begin, end] = SpokenRange(track);
    VoiceTrack part;
    part.loudnessDb = Slice(track.loudnessDb, begin, end);
    part.semitones = Slice(track.semitones, begin, end);
    part.spectrum = Slice(track.spectrum, begin, end);
    // The semitones are copied unshifted, so the whole track's median goes with them instead of
    // one taken from the cut.
    part.medianHz = track.medianHz;
    return part;
}

ComparedVoices CompareVoices(const VoiceTrack& model, const VoiceTrack& learner) {
    ComparedVoices voices;
    voices.model = SpokenPart(model);
    voices.learner = SpokenPart(learner);
    voices.learnerStart = SpokenStart(learner);
    voices.learnerToModel = AlignFrames(voices.model.spectrum, voices.learner.spectrum);
    voices.modelEnding = EndingOf(voices.model);
    voices.learnerEnding = EndingOf(voices.learner);
    return voices;
}

std::string SummaryText(const ComparedVoices& voices) {
    return "Your answer: " + Seconds(voices.learner.Seconds()) + ", model " +
           Seconds(voices.model.Seconds()) + "; your pitch " + EndingWord(voices.learnerEnding) +
           " at the end, the model's " + EndingWord(voices.modelEnding);
}

}  // namespace drillbook::platform
