/*
 * Loads a Whisper model in the background and pairs it with a PocketSphinx detector; judging
 * speech takes both. Connect makes the quick checks and starts the load, so its success does not
 * yet mean that the model loads: Failed tells without waiting, Model by waiting. Disconnect leaves
 * the load alone, and a later Connect to the same folder takes it up again. DecodeFile runs a
 * whole capture over a sound file on the calling thread.
 */
#include "platform/recognizer/WhisperEngine.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "platform/audio/ScriptedMicrophone.h"
#include "platform/common/ThreadName.h"
#include "platform/recognizer/TimedAudioSource.h"
#include "platform/recognizer/WhisperLanguage.h"
#include "platform/recognizer/WhisperModelFolder.h"
#include "platform/recognizer/WhisperPhrases.h"

namespace drillbook::platform {
namespace {

// PocketSphinx's English acoustic model hears where any language's speech starts and ends.
constexpr char kDetectorLanguage[] = "en-us";

class QuietListener : public CaptureSession::Listener {
  public:
    void SpeechStarted() override {}
    void Level(int) override {}
};

}  // namespace

WhisperEngine::WhisperEngine(Log log) : log_(log), detector_(std::move(log)) {}

WhisperEngine::~WhisperEngine() {
    // A running load cannot be cancelled, so destruction blocks until it ends.
    if (loading_.valid()) loading_.wait();
}

bool WhisperEngine::Connect(const std::string& detectorModels, const std::string& modelFolder,
                            const std::string& language) {
    // Disconnecting first means that any failure below leaves the engine unconnected, with Model
    // and Detector giving null.
    Disconnect();
    const std::optional<std::string> code = WhisperLanguage::Code(language);
    if (!code || !WhisperModelFolder::KnowsLanguage(modelFolder, *code)) {
        log_("the Whisper model in " + modelFolder + " does not know the language \"" + language +
             "\"");
        return false;
    }
    if (!SphinxDecoder::EnginePresent()) {
        log_(
            "the speech engine's module, whose voice detector ends the utterance, is not "
            "installed");
        return false;
    }
    if (!detector_.Connect(detectorModels, kDetectorLanguage)) {
        log_("no voice detector: PocketSphinx's en-us model is not in " + detectorModels);
        return false;
    }
    // A load is kept while the folder stays the same, whether it is running, done or failed; a
    // first connection or another folder starts one.
    if (!loading_.valid() || modelFolder != modelFolder_) {
        // The old load ends before the new one starts, so two never run at once. Replacing
        // loading_ then lets go of the old model, so no capture may still be using a pointer from
        // Model.
        if (loading_.valid()) loading_.wait();
        modelFolder_ = modelFolder;
        reported_ = false;
        // The task has its own copy of the folder and writes only to its own Loaded, which others
        // reach through the future once it is ready, so no lock is needed.
        loading_ = std::async(std::launch::async, [modelFolder] {
                       NameThisThread("whisper");
                       auto loaded = std::make_shared<Loaded>();
                       loaded->model = WhisperModel::Load({modelFolder, kThreads}, loaded->error);
                       return loaded;
                   }).share();
    }
    language_ = *code;
    connected_ = true;
    return true;
}

void WhisperEngine::Disconnect() {
    detector_.Disconnect();
    connected_ = false;
}

bool WhisperEngine::Failed() const {
    // A wait of zero seconds only polls: a load still running counts as not failed.
    return loading_.valid() &&
           loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
           !loading_.get()->model;
}

WhisperModel* WhisperEngine::Model() {
    // Blocks until the load ends. The pointer is borrowed: the Loaded behind loading_ owns the
    // model, so it lasts until Connect takes another folder or the engine goes.
    if (!connected_ || !loading_.valid()) return nullptr;
    const std::shared_ptr<Loaded>& loaded = loading_.get();
    if (!loaded->model && !reported_) {
        reported_ = true;
        log_("the Whisper model does not load: " + loaded->error);
    }
    return loaded->model.get();
}

SphinxDecoder* WhisperEngine::Detector() {
    // The empty grammar is set anew at each call, and a failure to set it gives null just as a
    // missing connection does.
    if (!connected_ || !detector_.UseGrammar({}, 0)) return nullptr;
    return detector_.Decoder();
}

std::optional<WhisperEngine::FileResult> WhisperEngine::DecodeFile(
    const std::string& path, const std::vector<std::string>& phrases,
    std::int32_t rejectionThreshold, const CaptureSession::Limits& limits) {
    ScriptedMicrophone microphone(WhisperModel::kSampleRate,
                                  ScriptedMicrophone::Pace::AsFastAsRead);
    // Tried first, so a file that cannot be taken returns without waiting for the model.
    if (!microphone.Say(path)) return std::nullopt;
    WhisperModel* model = Model();
    SphinxDecoder* detector = Detector();
    if (model == nullptr || detector == nullptr) return std::nullopt;
    FileResult result;
    WhisperUtteranceDecoder decoder(*detector, *model, language_, rejectionThreshold,
                                    [&result](const WhisperUtteranceDecoder::Judgement& judgement) {
                                        result.transcript = judgement.scores.transcript;
                                    });
    WhisperPhrases fixed(decoder, phrases);
    // A fixed list never reports a change, so its phrases are handed to the decoder here, before
    // the capture runs.
    fixed.Use(decoder);
    QuietListener listener;
    const std::atomic<bool> stop{false};
    TimedAudioSource timed(microphone);
    // The clock starts after Model has returned, which keeps the model's load out of
    // decodeSeconds.
    const auto start = std::chrono::steady_clock::now();
    const std::optional<CaptureSession::Outcome> outcome =
        CaptureSession::Run(timed, nullptr, decoder, limits, listener, stop, &fixed);
    if (!outcome) return std::nullopt;
    const auto end = std::chrono::steady_clock::now();
    result.decodeSeconds = std::chrono::duration<double>(end - start).count();
    // If the last read returns 1.2 s after the start and the run ends at 1.5 s, decodeSeconds is
    // 1.5 and verdictSeconds 0.3.
    result.verdictSeconds = std::chrono::duration<double>(end - timed.LastRead()).count();
    result.capture = *outcome;
    if (outcome->hypothesis && fixed.IsPhrase(*outcome->hypothesis))
        result.phrase = outcome->hypothesis;
    return result;
}

}  // namespace drillbook::platform
