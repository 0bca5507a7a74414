#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/recognizer/SphinxDecoder.h"
#include "platform/recognizer/WhisperModel.h"

namespace drillbook::platform {

// The capture path's decoder when Whisper judges: PocketSphinx's voice activity detector (a
// decoder listening to its phone loop only) tells where the utterance starts and ends, and the
// hypothesis is Whisper's verdict on the sound heard since shortly before speech started,
// against the phrases given: the phrase heard, as given, or nothing. The verdict is reached
// when first asked for, and again only when more sound has come.
class WhisperUtteranceDecoder final : public SphinxDecoder {
  public:
    // What one verdict was made of, for the log and the driver's trace.
    struct Judgement {
        WhisperModel::Scores scores;
        std::optional<std::string> phrase;
        double soundSeconds = 0.0;  // of the sound judged
        double seconds = 0.0;       // wall-clock time of the verdict
    };
    using Judged = std::function<void(const Judgement&)>;

    WhisperUtteranceDecoder(SphinxDecoder& detector, WhisperModel& model, std::string language,
                            std::int32_t rejectionThreshold, Judged judged);

    void SetPhrases(std::vector<std::string> phrases);

    bool HasWord(const std::string& word) const override { return detector_.HasWord(word); }
    bool AddWord(const std::string& word, const std::string& phones) override {
        return detector_.AddWord(word, phones);
    }
    bool SetPhraseSearch(const std::vector<std::vector<std::string>>& phrases,
                         const std::vector<std::string>& loopWords,
                         double loopWordProbability) override {
        return detector_.SetPhraseSearch(phrases, loopWords, loopWordProbability);
    }
    bool StartUtterance() override;
    bool Process(const std::int16_t* samples, std::size_t count) override;
    // The utterance as a whole, judged as it is (the detector is not needed for it).
    bool ProcessUtterance(const std::int16_t* samples, std::size_t count) override;
    bool InSpeech() const override { return detector_.InSpeech(); }
    bool EndUtterance() override { return detector_.EndUtterance(); }
    std::optional<std::string> Hypothesis() const override;

  private:
    SphinxDecoder& detector_;
    WhisperModel& model_;
    const std::string language_;
    const std::int32_t rejectionThreshold_;
    const Judged judged_;
    std::vector<std::string> phrases_;
    std::vector<std::int16_t> sound_;
    bool speechHeard_ = false;
    // `sound_` has the noise floor already.
    bool floored_ = false;
    // The verdict on the first `judgedSamples_` samples of `sound_`.
    mutable std::optional<std::size_t> judgedSamples_;
    mutable std::optional<std::string> verdict_;
};

}  // namespace drillbook::platform
