#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/voice/ComparedVoices.h"
#include "screen/controls/SpeechRecognizer.h"

namespace drillbook::platform {

// A word of the learner's answer on the model's time axis: its first and last model frame.
struct PlacedWord {
    std::string word;
    std::size_t first = 0;
    std::size_t last = 0;
};

// The learner's words (in seconds of the recording compared) carried through the alignment to
// the model frames said at the same points; words outside the spoken part are left out.
std::vector<PlacedWord> PlaceWords(const ComparedVoices& voices,
                                   const std::vector<SpokenWord>& words);

// What a screen reader says of the words' places: "words on the model's time: 'at' 0.1 s,
// 'the' 0.3 s" (where each starts).
std::string WordsText(const std::vector<PlacedWord>& words);

}  // namespace drillbook::platform
