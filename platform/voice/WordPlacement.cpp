/*
 * Looks up the start and end of each recognised word in the learner-to-model alignment, then turns
 * the placed words into one spoken sentence.
 */
#include "platform/voice/WordPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace drillbook::platform {
namespace {

// The frame of the recording that `seconds` falls in.
long FrameAt(double seconds) {
    return std::lround(std::floor(seconds / VoiceTrack::kFrameSeconds));
}

}  // namespace

std::vector<PlacedWord> PlaceWords(const ComparedVoices& voices,
                                   const std::vector<SpokenWord>& words) {
    const auto frames = static_cast<long>(voices.learnerToModel.size());
    const auto start = static_cast<long>(voices.learnerStart);
    std::vector<PlacedWord> placed;
    for (const SpokenWord& word : words) {
        const long first = FrameAt(word.start) - start;
        // The frame that `word.end` falls in is not counted, and the table begins at frame
        // learnerStart. With a start of 20, a word from 0.505 to 0.805 s covers recording frames
        // 50 to 79, which are table indexes 30 to 59.
        const long last = FrameAt(word.end) - 1 - start;
        // A word that starts and ends within one frame has `last` below `first` and is dropped.
        // One that straddles an edge of the table stays, cut to the part inside.
        if (last < 0 || first >= frames || last < first) continue;
        placed.push_back(
            {word.word, voices.learnerToModel[static_cast<std::size_t>(std::max(0L, first))],
             voices.learnerToModel[static_cast<std::size_t>(std::min(frames - 1, last))]});
    }
    return placed;
}

std::string WordsText(const std::vector<PlacedWord>& words) {
    std::string text = "words on the model's time:";
    for (std::size_t i = 0; i < words.size(); ++i) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, " %.1f s",
                      static_cast<double>(words[i].first) * VoiceTrack::kFrameSeconds);
        text += (i == 0 ? " '" : ", '") + words[i].word + "'" + seconds;
    }
    return text;
}

}  // namespace drillbook::platform
