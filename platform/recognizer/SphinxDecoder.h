#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drillbook::platform {

// One PocketSphinx decoder: an acoustic model and its pronunciation dictionary, searching a
// grammar, with the engine's own voice activity detection on 16 kHz 16-bit mono sound. Not
// thread-safe: one thread at a time. PocketSphinx and its libraries live in the speech module
// (see PlatformModule), which the first Create loads; a program that never decodes never loads
// them.
class SphinxDecoder {
  public:
    static constexpr int kSampleRate = 16000;
    static constexpr double kFrameSeconds = 0.01;

    // A word of the best path: its first and last frame, counted from the start of the sound
    // processed since StartUtterance. A whole utterance processed at once is taken to start
    // with its first frame that the voice activity detector passed on.
    struct WordFrames {
        std::string word;
        int first = 0;
        int last = 0;
    };

    struct Setup {
        std::string acousticModel;  // folder
        std::string dictionary;     // file
        // Silence after speech, in 10 ms frames, before the detector says speech has ended.
        int postSpeechFrames = 50;
    };
    // Nothing when the speech module, the model or the dictionary cannot be loaded.
    static std::unique_ptr<SphinxDecoder> Create(const Setup& setup);
    // The speech module's file is there (it is not loaded).
    static bool EnginePresent();

    virtual ~SphinxDecoder() = default;
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    const Setup& GetSetup() const { return setup_; }

    virtual bool HasWord(const std::string& word) const = 0;
    // Adds a word with its pronunciation ("HH AH L OW"); call before SetPhraseSearch. False when
    // a phone is not in the acoustic model.
    virtual bool AddWord(const std::string& word, const std::string& phones) = 0;
    // Makes the search a finite-state grammar: any one of `phrases` (each a word sequence),
    // or one or more of `loopWords` in a row, each costing `loopWordProbability`. The grammar
    // is built directly rather than parsed from JSGF text, whose parser leaks memory. False
    // when a word is not in the dictionary.
    virtual bool SetPhraseSearch(const std::vector<std::vector<std::string>>& phrases,
                                 const std::vector<std::string>& loopWords,
                                 double loopWordProbability) = 0;

    virtual bool StartUtterance() = 0;
    virtual bool Process(const std::int16_t* samples, std::size_t count) = 0;
    // Processes a whole utterance at once, its features normalised over all of it rather than
    // by the running estimate that live processing carries over from earlier sound.
    virtual bool ProcessUtterance(const std::int16_t* samples, std::size_t count) = 0;
    // The voice activity detector's verdict on the sound processed so far.
    virtual bool InSpeech() const = 0;
    virtual bool EndUtterance() = 0;
    // The best word sequence of the utterance so far, or of the last one, words separated by
    // single blanks; nothing when the search found no path through the grammar.
    virtual std::optional<std::string> Hypothesis() const = 0;
    // The words of Hypothesis where the search put them, silences and fillers left out; none
    // from a decoder that does not align words.
    virtual std::vector<WordFrames> Words() const { return {}; }

  protected:
    explicit SphinxDecoder(Setup setup) : setup_(std::move(setup)) {}

  private:
    Setup setup_;
};

// The speech module's entry point, C-linked so that the loader finds it by name; the name
// carries the interface's version. Null when the model or the dictionary cannot be loaded.
inline constexpr const char* kSpeechDecoderEntry = "drillbook_speech_decoder_v2";
using SpeechDecoderEntry = SphinxDecoder* (*)(const SphinxDecoder::Setup* setup);
inline constexpr const char* kSpeechModuleName = "libdrillbook-speech.so";

}  // namespace drillbook::platform
