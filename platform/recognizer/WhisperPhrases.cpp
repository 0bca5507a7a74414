/*
 * Keeps the phrase list of a capture and hands it to the Whisper decoder, not to the PocketSphinx
 * decoder that Use is given. Phrases and version come from one snapshot, so a version that moves
 * on later shows in Changed, and EndsPhrase and IsPhrase answer from the list last taken.
 */
#include "platform/recognizer/WhisperPhrases.h"

#include <algorithm>
#include <utility>

#include "platform/recognizer/WhisperUtteranceDecoder.h"
#include "platform/recognizer/WhisperVerdict.h"

namespace drillbook::platform {

WhisperPhrases::WhisperPhrases(WhisperUtteranceDecoder& decoder, LivePhrases& live)
    : decoder_(decoder), live_(&live) {}

WhisperPhrases::WhisperPhrases(WhisperUtteranceDecoder& decoder, std::vector<std::string> fixed)
    : decoder_(decoder), phrases_(std::move(fixed)) {}

bool WhisperPhrases::Changed() const { return live_ != nullptr && live_->Version() != version_; }

bool WhisperPhrases::Use(SphinxDecoder&) {
    if (live_ != nullptr) {
        LivePhrases::Snapshot snapshot = live_->Take();
        version_ = snapshot.version;
        phrases_ = std::move(snapshot.phrases);
    }
    decoder_.SetPhrases(phrases_);
    return true;
}

bool WhisperPhrases::EndsPhrase(const std::string& words) const {
    if (!IsPhrase(words)) return false;
    // The blank at the end makes whole words count: "new york " begins "new york city" but neither
    // "new yorkers" nor "new york" itself.
    const std::string prefix = WhisperVerdict::Normalised(words) + " ";
    return std::none_of(phrases_.begin(), phrases_.end(), [&](const std::string& phrase) {
        return WhisperVerdict::Normalised(phrase).rfind(prefix, 0) == 0;
    });
}

bool WhisperPhrases::IsPhrase(const std::string& words) const {
    return std::find(phrases_.begin(), phrases_.end(), words) != phrases_.end();
}

}  // namespace drillbook::platform
