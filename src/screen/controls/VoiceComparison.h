#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/controls/ControlTypes.h"
#include "screen/controls/SpeechRecognizer.h"

namespace drillbook {

struct VoiceComparisonEvents {
    std::function<void()> ReplayModelClicked;
    std::function<void()> ReplayAnswerClicked;
};

// The learner's answer shown beside the model answer: each voice's loudness and pitch, the
// learner's aligned onto the model's time, with a text a screen reader reads. The learner asks
// from it to hear either voice again. Geometry in pixels.
class VoiceComparison {
  public:
    virtual ~VoiceComparison() = default;

    VoiceComparisonEvents events;

    virtual void SetColors(Color model, Color answer, Color back) = 0;
    // Compares the sound file `modelFile` (saying `phrase`) with the recording `answerFile` as
    // it is now: the recording may be written again as soon as this returns. The comparison is
    // drawn when it is ready; the call does not wait for it.
    virtual void Compare(const std::string& modelFile, const std::string& answerFile,
                         const std::string& phrase) = 0;
    // The words of the answer last asked to be compared, where the recogniser heard them in
    // its recording; drawn along the model's time with the comparison.
    virtual void PlaceWords(const std::vector<SpokenWord>& words) = 0;
    // Draws the comparison asked for last, waiting for it while it is still being made, but
    // never past a tenth of a second after it was asked for; returns at once when there is
    // none on its way.
    virtual void DrawWhenReady() = 0;
};

}  // namespace drillbook
