#include "platform/recognizer/WhisperUtteranceDecoder.h"

#include <chrono>
#include <utility>

#include "platform/recognizer/NoiseFloor.h"
#include "platform/recognizer/WhisperVerdict.h"

namespace drillbook::platform {
namespace {

// Sound kept from before speech started: Whisper hears the onset whole, and a little silence.
constexpr std::size_t kLeadSamples = WhisperModel::kSampleRate / 2;

}  // namespace

WhisperUtteranceDecoder::WhisperUtteranceDecoder(SphinxDecoder& detector, WhisperModel& model,
                                                 std::string language,
                                                 std::int32_t rejectionThreshold, Judged judged)
    : SphinxDecoder(detector.GetSetup()),
      detector_(detector),
      model_(model),
      language_(std::move(language)),
      rejectionThreshold_(rejectionThreshold),
      judged_(std::move(judged)) {}

void WhisperUtteranceDecoder::SetPhrases(std::vector<std::string> phrases) {
    phrases_ = std::move(phrases);
    judgedSamples_.reset();
}

bool WhisperUtteranceDecoder::StartUtterance() {
    sound_.clear();
    floored_ = false;
    speechHeard_ = false;
    judgedSamples_.reset();
    return detector_.StartUtterance();
}

bool WhisperUtteranceDecoder::Process(const std::int16_t* samples, std::size_t count) {
    if (!detector_.Process(samples, count)) return false;
    sound_.insert(sound_.end(), samples, samples + count);
    speechHeard_ = speechHeard_ || detector_.InSpeech();
    if (!speechHeard_ && sound_.size() > kLeadSamples) {
        sound_.erase(sound_.begin(), sound_.end() - static_cast<std::ptrdiff_t>(kLeadSamples));
    }
    return true;
}

bool WhisperUtteranceDecoder::ProcessUtterance(const std::int16_t* samples, std::size_t count) {
    // The capture path gives the whole utterance over its noise floor already.
    sound_.assign(samples, samples + count);
    floored_ = true;
    judgedSamples_.reset();
    return true;
}

std::optional<std::string> WhisperUtteranceDecoder::Hypothesis() const {
    if (phrases_.empty()) return std::nullopt;
    if (judgedSamples_ == sound_.size()) return verdict_;
    const auto start = std::chrono::steady_clock::now();
    // Whisper, too, writes nonsense for speech with digital silence between its words (as
    // synthesised speech and noise-suppressing microphones give); it hears the sound over the
    // same faint noise floor as PocketSphinx's second decoding.
    std::vector<std::int16_t> heard = sound_;
    if (!floored_) NoiseFloor().AddTo(heard.data(), heard.size());
    const std::optional<WhisperModel::Scores> scores =
        model_.Score(heard.data(), heard.size(), language_, phrases_,
                     WhisperVerdict::Margin(rejectionThreshold_));
    Judgement judgement;
    if (scores) {
        judgement.scores = *scores;
        if (const std::optional<std::size_t> heard =
                WhisperVerdict::Judge(*scores, phrases_, rejectionThreshold_)) {
            judgement.phrase = phrases_[*heard];
        }
    }
    judgement.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    judgement.soundSeconds = static_cast<double>(sound_.size()) / WhisperModel::kSampleRate;
    judgedSamples_ = sound_.size();
    verdict_ = judgement.phrase;
    if (judged_) judged_(judgement);
    return verdict_;
}

}  // namespace drillbook::platform
