#include "platform/recognizer/WhisperVerdict.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace drillbook::platform {
namespace {

// Whisper's own test for silence: a likely "no speech" and a transcript it is unsure of
// (mean log-probability per token).
constexpr double kNoSpeechProbability = 0.6;
constexpr double kUnsureLogProbability = -1.0;
// A phrase this many nats more probable than every other phrase is the model's clear choice
// among them: it is taken when within three margins of the transcript, for Whisper mishears
// a word now and then and writes the mishearing fluently.
constexpr double kClearLead = 8.0;
constexpr double kClearChoiceMargins = 3.0;

}  // namespace

double WhisperVerdict::Margin(std::int32_t rejectionThreshold) {
    return 0.75 * (6 - std::clamp(rejectionThreshold, 0, 6));
}

std::string WhisperVerdict::Normalised(const std::string& text) {
    QString result;
    bool blank = false;
    for (const QChar c : QString::fromStdString(text).toLower()) {
        if (c.isLetterOrNumber()) {
            if (blank && !result.isEmpty()) result += ' ';
            result += c;
            blank = false;
        } else {
            blank = true;
        }
    }
    return result.toStdString();
}

std::optional<std::size_t> WhisperVerdict::Judge(const WhisperModel::Scores& scores,
                                                 const std::vector<std::string>& phrases,
                                                 std::int32_t rejectionThreshold) {
    if (phrases.empty() || scores.phrases.size() != phrases.size()) return std::nullopt;
    const double perToken = scores.transcriptLogProb / (scores.transcriptTokens + 1);
    if (scores.noSpeech > kNoSpeechProbability && perToken < kUnsureLogProbability)
        return std::nullopt;
    const std::string transcript = Normalised(scores.transcript);
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        if (!transcript.empty() && Normalised(phrases[i]) == transcript) return i;
    }
    const auto best = static_cast<std::size_t>(
        std::max_element(scores.phrases.begin(), scores.phrases.end()) - scores.phrases.begin());
    const double margin = Margin(rejectionThreshold);
    const double below = scores.transcriptLogProb - scores.phrases[best];
    if (below <= margin) return best;
    double second = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < scores.phrases.size(); ++i) {
        if (i != best) second = std::max(second, scores.phrases[i]);
    }
    const bool clearChoice = phrases.size() > 1 && scores.phrases[best] - second >= kClearLead;
    if (clearChoice && below <= kClearChoiceMargins * margin) return best;
    return std::nullopt;
}

}  // namespace drillbook::platform
