#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/recognizer/CaptureSession.h"
#include "platform/recognizer/PhraseGrammar.h"
#include "platform/recognizer/PronunciationDictionary.h"
#include "platform/recognizer/PronunciationFile.h"

namespace drillbook::platform {

class SphinxDecoder;

// The recogniser's engine without events: the language's models, the vocabulary added to its
// dictionary, and the grammar of the phrases. Also decodes a sound file on its own, for
// measurements (accuracy, rejection, real-time factor).
//
// Connect decides at once whether the language's model is there, and loads it on a thread of
// its own: the decoder starts with an empty dictionary and the language's dictionary is
// indexed, not loaded; a word goes into the decoder when a phrase first needs it. The first
// call that needs the decoder waits for the load.
class SphinxEngine {
  public:
    using Log = std::function<void(const std::string& line)>;

    // What decoding a sound file found.
    struct FileResult {
        CaptureSession::Outcome capture;
        // The phrase said, as added; nothing when the utterance was rejected.
        std::optional<std::string> phrase;
        double decodeSeconds = 0.0;  // wall-clock time the decoding took
        // Wall-clock time from the last sound the capture read to its outcome: what a live
        // capture, which reads the sound as it comes, still takes before the verdict.
        double verdictSeconds = 0.0;
    };

    // The phone-loop weight of a rejection threshold: 10^(-3.5 + 0.5 * threshold), the threshold
    // taken from 0 to 6. The higher the threshold, the more is rejected. The default 2
    // (10^-2.5) rejects about 98% of speech that is none of the phrases.
    static double PhoneWeight(std::int32_t threshold);

    explicit SphinxEngine(Log log);
    ~SphinxEngine();
    SphinxEngine(const SphinxEngine&) = delete;
    SphinxEngine& operator=(const SphinxEngine&) = delete;

    // Starts loading the language's model from `modelFolder` (see LanguageModels). False when
    // there is none, its phones or its dictionary cannot be read, or its files are broken (see
    // AcousticModelFiles); a model that passes those checks but does not load is said in the
    // log when the decoder is first needed, which then fails.
    bool Connect(const std::string& modelFolder, const std::string& language);
    void Disconnect();
    bool Connected() const;

    // Adds the words of a pronunciation file; false when it cannot be read or adds no word.
    // Does not wait for the load.
    bool LoadVocabulary(const std::string& path);
    void UnloadVocabulary();
    // The silence after speech that ends an utterance.
    void SetPostSpeechSeconds(double seconds);

    // Makes the phrases (those whose every word the dictionary knows; the others are said
    // in the log, once each until `Forget`) the decoder's search, with the rejection loop.
    std::optional<PhraseGrammar> UseGrammar(const std::vector<std::string>& phrases,
                                            std::int32_t rejectionThreshold);
    // Phrases left out are said in the log again.
    void ForgetReportedPhrases();

    // The decoder, ready for a capture (waiting for the load when it is under way); null when
    // not connected or it does not load.
    SphinxDecoder* Decoder();

    // Decodes a sound file (any libsndfile reads) against the phrases as fast as it can,
    // with the capture limits counted in seconds of sound; nothing when not connected or the
    // file cannot be read.
    std::optional<FileResult> DecodeFile(const std::string& path,
                                         const std::vector<std::string>& phrases,
                                         std::int32_t rejectionThreshold,
                                         const CaptureSession::Limits& limits);

  private:
    struct Loaded {
        std::unique_ptr<SphinxDecoder> decoder;
        bool indexed = false;
    };
    static std::unique_ptr<SphinxDecoder> StartDecoder(const std::string& acousticModel,
                                                       int postSpeechFrames,
                                                       const std::set<std::string>& phones);
    bool Remake();
    // Gives the decoder every pronunciation of the phrases' words that it lacks, from the
    // dictionary and the vocabulary.
    void AddWordsOf(const std::vector<std::string>& phrases);

    Log log_;
    std::string acousticModel_;
    std::set<std::string> phones_;
    std::shared_ptr<PronunciationDictionary> dictionary_;
    std::future<Loaded> loading_;
    std::vector<PronunciationFile::Entry> vocabulary_;
    // Words whose pronunciations the decoder has been given.
    std::set<std::string> added_;
    std::set<std::string> reported_;
    int postSpeechFrames_ = 50;
    std::unique_ptr<SphinxDecoder> decoder_;
    // The decoder no longer matches the settings or the vocabulary.
    bool stale_ = false;
};

}  // namespace drillbook::platform
