#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/recognizer/WhisperModel.h"
#include "platform/recognizer/module/whisper/ByteLevelBpe.h"
#include "platform/recognizer/module/whisper/LogMelSpectrogram.h"
#include "platform/recognizer/module/whisper/WhisperNetwork.h"

namespace drillbook::platform {

// The Whisper module's model: the utterance's audio context cut to its length (rather than
// Whisper's 30 s window), every phrase scored by teacher forcing after
// <|startoftranscript|><|lang|><|transcribe|><|notimestamps|>, all in one batch, and the
// model's own greedy transcript and no-speech probability beside them.
class WhisperScorer final : public WhisperModel {
  public:
    static std::unique_ptr<WhisperScorer> Load(const Setup& setup, std::string& error);

    bool KnowsLanguage(const std::string& code) const override;
    std::optional<Scores> Score(const std::int16_t* samples, std::size_t count,
                                const std::string& language,
                                const std::vector<std::string>& phrases,
                                std::optional<double> margin) override;

  private:
    WhisperScorer(ByteLevelBpe tokenizer, LogMelSpectrogram frontEnd,
                  std::unique_ptr<WhisperNetwork> network);
    // The logits the phrase batch gave after each prefix of a phrase's tokens (and its full
    // stop): row k follows the first k tokens.
    struct TeacherRows {
        std::vector<int> tokens;
        const float* logits;
    };
    // Greedy decoding from the prompt; the transcript's tokens and log-probability.
    // Stops once the log-probability is at or below `enough`.
    void Transcribe(const WhisperNetwork::Audio& audio, std::vector<int> tokens, int longest,
                    const std::vector<TeacherRows>& known, double enough, Scores& scores) const;
    bool Suppressed(int token) const;

    ByteLevelBpe tokenizer_;
    LogMelSpectrogram frontEnd_;
    std::unique_ptr<WhisperNetwork> network_;
    int startOfTranscript_ = 0, transcribe_ = 0, noTimestamps_ = 0, endOfText_ = 0;
    int noSpeech_ = 0, fullStop_ = 0;
    int threads_ = 1;
    // Tokens the transcript never takes: every special token but the end of text, and those
    // the model's generation config suppresses.
    std::vector<bool> suppressed_;
    // Tokens the transcript does not start with (a blank, the end of text).
    std::vector<int> suppressedFirst_;
};

}  // namespace drillbook::platform
