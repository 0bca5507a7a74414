#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ps_decoder_s;

namespace drillbook::platform {

// One PocketSphinx decoder: an acoustic model and its pronunciation dictionary, searching a
// grammar, with the engine's own voice activity detection on 16 kHz 16-bit mono sound. Not
// thread-safe: one thread at a time.
class SphinxDecoder {
  public:
    static constexpr int kSampleRate = 16000;

    struct Setup {
        std::string acousticModel;  // folder
        std::string dictionary;     // file
        // Silence after speech, in 10 ms frames, before the detector says speech has ended.
        int postSpeechFrames = 50;
    };
    // Nothing when the model or the dictionary cannot be loaded.
    static std::unique_ptr<SphinxDecoder> Create(const Setup& setup);

    ~SphinxDecoder();
    SphinxDecoder(const SphinxDecoder&) = delete;
    SphinxDecoder& operator=(const SphinxDecoder&) = delete;

    const Setup& GetSetup() const { return setup_; }

    bool HasWord(const std::string& word) const;
    // Adds a word with its pronunciation ("HH AH L OW"); call before SetPhraseSearch. False when
    // a phone is not in the acoustic model.
    bool AddWord(const std::string& word, const std::string& phones);
    // Makes the search a finite-state grammar: any one of `phrases` (each a word sequence),
    // or one or more of `loopWords` in a row, each costing `loopWordProbability`. The grammar
    // is built directly rather than parsed from JSGF text, whose parser leaks memory. False
    // when a word is not in the dictionary.
    bool SetPhraseSearch(const std::vector<std::vector<std::string>>& phrases,
                         const std::vector<std::string>& loopWords, double loopWordProbability);

    bool StartUtterance();
    bool Process(const std::int16_t* samples, std::size_t count);
    // Processes a whole utterance at once, its features normalised over all of it rather than
    // by the running estimate that live processing carries over from earlier sound.
    bool ProcessUtterance(const std::int16_t* samples, std::size_t count);
    // The voice activity detector's verdict on the sound processed so far.
    bool InSpeech() const;
    bool EndUtterance();
    // The best word sequence of the utterance so far, or of the last one, words separated by
    // single blanks; nothing when the search found no path through the grammar.
    std::optional<std::string> Hypothesis() const;

  private:
    SphinxDecoder(ps_decoder_s* decoder, Setup setup);

    ps_decoder_s* decoder_;
    Setup setup_;
};

}  // namespace drillbook::platform
