#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drillbook::platform {

// A Whisper model (weights, tokenizer, log-mel front end) that scores an utterance against a
// list of phrases. The network runs on OpenBLAS in the Whisper module (see PlatformModule),
// which the first Load opens; a program that never judges speech this way never loads it.
// Not thread-safe: one thread at a time.
class WhisperModel {
  public:
    static constexpr int kSampleRate = 16000;

    struct Setup {
        // A folder with config.json, model.safetensors, vocab.json, merges.txt,
        // added_tokens.json and preprocessor_config.json, as the Hugging Face hub has them.
        std::string folder;
        // The most threads the network's arithmetic uses.
        int threads = 2;
    };
    // What the model makes of one utterance.
    struct Scores {
        // Per phrase, in the order given: the log-probability of its tokens and of the end
        // of the text after them (with or without a full stop), in the better of its written
        // form and that form with a capital first letter.
        std::vector<double> phrases;
        std::vector<int> phraseTokens;
        // What the model writes on its own: of the greedy path, the prefix that followed by
        // the end of text is most probable (on a context cut to the utterance Whisper often
        // repeats itself to the end of its room), and that log-probability; a path cut short
        // (see Score) ends where it was cut.
        std::string transcript;
        double transcriptLogProb = 0.0;
        int transcriptTokens = 0;
        // The probability the model gives to there being no speech at all.
        double noSpeech = 0.0;
    };

    // Nothing when the module cannot be loaded or the model's files are missing, truncated or
    // do not fit together; `error` then says why.
    static std::unique_ptr<WhisperModel> Load(const Setup& setup, std::string& error);
    // The Whisper module's file is there (it is not loaded).
    static bool EnginePresent();

    virtual ~WhisperModel() = default;
    WhisperModel(const WhisperModel&) = delete;
    WhisperModel& operator=(const WhisperModel&) = delete;

    // The model has a token for the language ("en", "fr", ...).
    virtual bool KnowsLanguage(const std::string& code) const = 0;
    // Scores 16 kHz mono sound against the phrases, all phrases in one batch. With a `margin`,
    // the transcript stops as soon as its log-probability is no more than `margin` above the
    // best phrase's (each token only lowers it, so a verdict that takes the best phrase within
    // that margin no longer depends on the rest). Nothing when the language is not the model's.
    virtual std::optional<Scores> Score(const std::int16_t* samples, std::size_t count,
                                        const std::string& language,
                                        const std::vector<std::string>& phrases,
                                        std::optional<double> margin) = 0;

  protected:
    WhisperModel() = default;
};

// The Whisper module's entry point, C-linked so that the loader finds it by name; the name
// carries the interface's version. Null, with `error` set, when the model does not load.
inline constexpr const char* kWhisperModelEntry = "drillbook_whisper_model_v1";
using WhisperModelEntry = WhisperModel* (*)(const WhisperModel::Setup* setup, std::string* error);
inline constexpr const char* kWhisperModuleName = "libdrillbook-whisper.so";

}  // namespace drillbook::platform
