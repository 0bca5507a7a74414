#pragma once

#include <string>
#include <vector>

#include "fakes/FakeBase.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/VoiceComparison.h"

namespace drillbook::fakes {

// The voice comparison; geometry in pixels. Records each comparison asked for; the Press...
// helpers act as the learner asking to hear a voice again.
class FakeVoiceComparison : public VoiceComparison, public FakeBase {
  public:
    struct Comparison {
        std::string modelFile;
        std::string answerFile;
        std::string phrase;
    };

    // `pixelLayout`: the designed geometry already in pixels.
    FakeVoiceComparison(CallLog& log, const ControlLayout& pixelLayout)
        : FakeBase(log, pixelLayout.name), layout(pixelLayout) {}

    void PressReplayModel() {
        Event("ReplayModelClicked");
        Raise(events.ReplayModelClicked);
    }
    void PressReplayAnswer() {
        Event("ReplayAnswerClicked");
        Raise(events.ReplayAnswerClicked);
    }

    void SetColors(Color model, Color answer, Color back) override {
        Call("SetColors", model, answer, back);
        colors = {model, answer, back};
    }
    void Compare(const std::string& modelFile, const std::string& answerFile,
                 const std::string& phrase) override {
        Call("Compare", modelFile, answerFile, phrase);
        comparisons.push_back({modelFile, answerFile, phrase});
    }
    void DrawWhenReady() override { Call("DrawWhenReady"); }
    void PlaceWords(const std::vector<SpokenWord>& words) override {
        Call("PlaceWords", words.size());
        placedWords.push_back(words);
    }

    ControlLayout layout;
    std::vector<Color> colors;
    std::vector<Comparison> comparisons;
    std::vector<std::vector<SpokenWord>> placedWords;
};

}  // namespace drillbook::fakes
