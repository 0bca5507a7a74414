#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/recognizer/CaptureSession.h"
#include "platform/recognizer/SphinxEngine.h"
#include "platform/recognizer/WhisperModel.h"
#include "platform/recognizer/WhisperUtteranceDecoder.h"

namespace drillbook::platform {

// The Whisper recogniser's engine without events: the model, loaded on a thread of its own,
// and PocketSphinx's voice activity detector (its English acoustic model, listening to the
// phone loop only) that ends the utterance. Also judges a sound file on its own, for
// measurements.
class WhisperEngine {
  public:
    using Log = std::function<void(const std::string& line)>;

    // The most threads the model's arithmetic takes: a verdict is quick on two, and the
    // other cores stay free for the user interface.
    static constexpr int kThreads = 2;

    struct FileResult {
        CaptureSession::Outcome capture;
        std::optional<std::string> phrase;  // nothing when rejected
        std::string transcript;             // of the last verdict
        double decodeSeconds = 0.0;
        double verdictSeconds = 0.0;  // from the last sound read, as SphinxEngine's
    };

    explicit WhisperEngine(Log log);
    ~WhisperEngine();
    WhisperEngine(const WhisperEngine&) = delete;
    WhisperEngine& operator=(const WhisperEngine&) = delete;

    // Starts loading the model in `modelFolder` (see WhisperModelFolder) for the language (a
    // "srlang" value), unless it is loaded already, and the detector from `detectorModels`
    // (PocketSphinx's model folder). False, said in the log, when the language is not the
    // model's or the detector's model is missing; a model that is there but does not load is
    // said in the log when the model is first needed.
    bool Connect(const std::string& detectorModels, const std::string& modelFolder,
                 const std::string& language);
    void Disconnect();
    bool Connected() const { return connected_; }
    // The Whisper language code connected to.
    const std::string& Language() const { return language_; }

    // The load has ended and the model did not load.
    bool Failed() const;
    // The model (waiting for its load); null when it does not load.
    WhisperModel* Model();
    // The detector, ready for a capture (waiting for its load); null when it does not load.
    SphinxDecoder* Detector();
    void SetPostSpeechSeconds(double seconds) { detector_.SetPostSpeechSeconds(seconds); }

    // Judges a sound file (any libsndfile reads) against the phrases as fast as it can, with
    // the capture limits counted in seconds of sound; nothing when not connected or the file
    // cannot be read.
    std::optional<FileResult> DecodeFile(const std::string& path,
                                         const std::vector<std::string>& phrases,
                                         std::int32_t rejectionThreshold,
                                         const CaptureSession::Limits& limits);

  private:
    struct Loaded {
        std::unique_ptr<WhisperModel> model;
        std::string error;
    };

    Log log_;
    SphinxEngine detector_;
    bool connected_ = false;
    std::string language_;
    std::string modelFolder_;
    std::shared_future<std::shared_ptr<Loaded>> loading_;
    bool reported_ = false;
};

}  // namespace drillbook::platform
