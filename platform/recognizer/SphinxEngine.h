#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/recognizer/CaptureSession.h"
#include "platform/recognizer/PhraseGrammar.h"
#include "platform/recognizer/PronunciationFile.h"

namespace drillbook::platform {

class SphinxDecoder;

// The recogniser's engine without threads or events: the language's models, the vocabulary
// added to its dictionary, and the grammar of the phrases. Also decodes a sound file on its
// own, for measurements (accuracy, rejection, real-time factor).
class SphinxEngine {
  public:
    using Log = std::function<void(const std::string& line)>;

    // What decoding a sound file found.
    struct FileResult {
        CaptureSession::Outcome capture;
        // The phrase said, as added; nothing when the utterance was rejected.
        std::optional<std::string> phrase;
        double decodeSeconds = 0.0;  // wall-clock time the decoding took
    };

    // The phone-loop weight of a rejection threshold: 10^(-3.5 + 0.5 * threshold), the threshold
    // taken from 0 to 6. The higher the threshold, the more is rejected.
    static double PhoneWeight(std::int32_t threshold);

    explicit SphinxEngine(Log log);
    ~SphinxEngine();
    SphinxEngine(const SphinxEngine&) = delete;
    SphinxEngine& operator=(const SphinxEngine&) = delete;

    // Loads the language's model from `modelFolder` (see LanguageModels). False when there is
    // none or it does not load.
    bool Connect(const std::string& modelFolder, const std::string& language);
    void Disconnect();
    bool Connected() const;

    // Adds the words of a pronunciation file; false when it cannot be read or adds no word.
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

    // The decoder, ready for a capture; null when not connected or it cannot be remade.
    SphinxDecoder* Decoder();

    // Decodes a sound file (any libsndfile reads) against the phrases as fast as it can,
    // with the capture limits counted in seconds of sound; nothing when not connected or the
    // file cannot be read.
    std::optional<FileResult> DecodeFile(const std::string& path,
                                         const std::vector<std::string>& phrases,
                                         std::int32_t rejectionThreshold,
                                         const CaptureSession::Limits& limits);

  private:
    bool Remake();

    Log log_;
    std::string acousticModel_;
    std::string dictionary_;
    std::set<std::string> phones_;
    std::vector<PronunciationFile::Entry> vocabulary_;
    std::set<std::string> reported_;
    int postSpeechFrames_ = 50;
    std::unique_ptr<SphinxDecoder> decoder_;
    // The decoder no longer matches the settings or the vocabulary.
    bool stale_ = false;
};

}  // namespace drillbook::platform
