#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/recognizer/WhisperModel.h"

namespace drillbook::platform {

// Whether Whisper heard one of the phrases, from the model's own evidence: the phrase scored
// best must be about as probable as what the model writes on its own (its greedy transcript),
// so that other speech and a phrase with a word changed, which the model writes as said, are
// rejected; a phrase far more probable than every other phrase may fall further below the
// transcript; and an utterance the model takes for no speech at all is rejected.
class WhisperVerdict {
  public:
    // How far, in nats, the best phrase's log-probability may fall below the transcript's:
    // 0.75 x (6 - threshold), the threshold taken from 0 to 6. The higher the threshold, the
    // more is rejected; the default 2 allows 3 nats.
    static double Margin(std::int32_t rejectionThreshold);

    // The phrase heard, or nothing when the utterance is rejected. A transcript that is one of
    // the phrases but for letter case, punctuation and blanks is that phrase. Otherwise the
    // best phrase is taken within the margin of the transcript, or within three margins when
    // it is at least 8 nats above every other phrase.
    static std::optional<std::size_t> Judge(const WhisperModel::Scores& scores,
                                            const std::vector<std::string>& phrases,
                                            std::int32_t rejectionThreshold);

    // Lower case, every run of characters other than letters and digits one blank.
    static std::string Normalised(const std::string& text);
};

}  // namespace drillbook::platform
