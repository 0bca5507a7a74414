#include "platform/recognizer/module/whisper/WhisperScorer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace drillbook::platform {
namespace {

constexpr double kImpossible = -std::numeric_limits<double>::infinity();
// <|startoftranscript|><|lang|><|transcribe|><|notimestamps|>
constexpr std::size_t kPromptLength = 4;
// The transcript is cut off after this many tokens beyond the longest phrase's.
constexpr int kTranscriptSlack = 8;

// log-softmax of `logits` at `token`.
double LogProbability(const float* logits, int vocabulary, int token) {
    const float highest = *std::max_element(logits, logits + vocabulary);
    double sum = 0.0;
    for (int i = 0; i < vocabulary; ++i) sum += std::exp(static_cast<double>(logits[i] - highest));
    return static_cast<double>(logits[token] - highest) - std::log(sum);
}

double LogAddExp(double a, double b) {
    if (a == kImpossible) return b;
    if (b == kImpossible) return a;
    const double high = std::max(a, b);
    return high + std::log(std::exp(a - high) + std::exp(b - high));
}

// The phrase with its first letter in upper case (the form Whisper writes a sentence in).
std::string Capitalised(const std::string& phrase) {
    QString text = QString::fromStdString(phrase);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text.toStdString();
}

}  // namespace

std::unique_ptr<WhisperScorer> WhisperScorer::Load(const Setup& setup, std::string& error) {
    std::optional<ByteLevelBpe> tokenizer = ByteLevelBpe::Load(setup.folder, error);
    if (!tokenizer) return nullptr;
    std::unique_ptr<WhisperNetwork> network = WhisperNetwork::Load(setup.folder, error);
    if (!network) return nullptr;
    std::optional<LogMelSpectrogram> frontEnd = LogMelSpectrogram::Load(
        setup.folder + "/preprocessor_config.json", network->GetShape().melBins, error);
    if (!frontEnd) return nullptr;
    if (tokenizer->VocabularySize() > network->GetShape().vocabulary) {
        error = setup.folder + ": the tokenizer has more tokens than the model";
        return nullptr;
    }
    std::unique_ptr<WhisperScorer> scorer(
        new WhisperScorer(std::move(*tokenizer), std::move(*frontEnd), std::move(network)));
    const auto special = [&](std::initializer_list<const char*> names, int& id) {
        for (const char* name : names) {
            if (const std::optional<int> found = scorer->tokenizer_.Special(name)) {
                id = *found;
                return;
            }
        }
        if (error.empty()) error = setup.folder + ": the tokenizer has no " + *names.begin();
    };
    special({"<|startoftranscript|>"}, scorer->startOfTranscript_);
    special({"<|transcribe|>"}, scorer->transcribe_);
    special({"<|notimestamps|>"}, scorer->noTimestamps_);
    special({"<|endoftext|>"}, scorer->endOfText_);
    special({"<|nospeech|>", "<|nocaptions|>"}, scorer->noSpeech_);
    if (!error.empty()) return nullptr;
    const std::vector<int> fullStop = scorer->tokenizer_.Encode(".");
    scorer->fullStop_ = fullStop.size() == 1 ? fullStop.front() : scorer->endOfText_;

    const int vocabulary = scorer->network_->GetShape().vocabulary;
    scorer->suppressed_.assign(static_cast<std::size_t>(vocabulary), false);
    for (int id = scorer->endOfText_ + 1; id < vocabulary; ++id)
        scorer->suppressed_[static_cast<std::size_t>(id)] = true;
    QFile config(QString::fromStdString(setup.folder + "/config.json"));
    if (config.open(QIODevice::ReadOnly)) {
        const QJsonObject object = QJsonDocument::fromJson(config.readAll()).object();
        for (const QJsonValue id : object.value("suppress_tokens").toArray()) {
            const int token = id.toInt(-1);
            if (token >= 0 && token < vocabulary)
                scorer->suppressed_[static_cast<std::size_t>(token)] = true;
        }
        for (const QJsonValue id : object.value("begin_suppress_tokens").toArray())
            scorer->suppressedFirst_.push_back(id.toInt(-1));
    }
    scorer->threads_ = std::max(1, setup.threads);
    return scorer;
}

WhisperScorer::WhisperScorer(ByteLevelBpe tokenizer, LogMelSpectrogram frontEnd,
                             std::unique_ptr<WhisperNetwork> network)
    : tokenizer_(std::move(tokenizer)),
      frontEnd_(std::move(frontEnd)),
      network_(std::move(network)) {}

bool WhisperScorer::KnowsLanguage(const std::string& code) const {
    const bool letters =
        code.size() >= 2 && code.size() <= 3 &&
        std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return letters && tokenizer_.Special("<|" + code + "|>").has_value();
}

bool WhisperScorer::Suppressed(int token) const {
    return suppressed_[static_cast<std::size_t>(token)];
}

std::optional<WhisperModel::Scores> WhisperScorer::Score(const std::int16_t* samples,
                                                         std::size_t count,
                                                         const std::string& language,
                                                         const std::vector<std::string>& phrases,
                                                         std::optional<double> margin) {
    if (!KnowsLanguage(language)) return std::nullopt;
    // OpenMP's thread count is the calling thread's own setting, so it is set on every call.
    openblas_set_num_threads(threads_);
    const WhisperNetwork::Shape& shape = network_->GetShape();
    // Two mel frames to each encoder position; the context ends with the sound.
    const int frames = std::clamp(
        static_cast<int>((count + 2 * LogMelSpectrogram::kHop - 1) / (2 * LogMelSpectrogram::kHop)),
        1, shape.audioPositions);
    const std::vector<float> mel = frontEnd_.Compute(samples, count, 2 * frames);
    const WhisperNetwork::Audio audio = network_->Encode(mel, frames);

    const std::vector<int> prompt = {startOfTranscript_,
                                     *tokenizer_.Special("<|" + language + "|>"), transcribe_,
                                     noTimestamps_};
    // Each phrase in its written form and capitalised, each followed by a full stop, so that
    // one pass gives the end of text both right after the phrase and after a full stop.
    struct Variant {
        std::size_t phrase;
        std::size_t tokens;
    };
    std::vector<Variant> variants;
    std::vector<std::vector<int>> sequences;
    Scores scores;
    scores.phrases.assign(phrases.size(), kImpossible);
    scores.phraseTokens.assign(phrases.size(), 0);
    std::size_t longest = 0;
    const std::size_t room = static_cast<std::size_t>(shape.textPositions) - kPromptLength - 1;
    for (std::size_t p = 0; p < phrases.size(); ++p) {
        std::vector<std::string> forms = {phrases[p]};
        if (Capitalised(phrases[p]) != phrases[p]) forms.push_back(Capitalised(phrases[p]));
        for (const std::string& form : forms) {
            std::vector<int> tokens = tokenizer_.Encode(" " + form);
            if (tokens.empty() || tokens.size() > room) continue;
            variants.push_back({p, tokens.size()});
            std::vector<int> sequence = prompt;
            sequence.insert(sequence.end(), tokens.begin(), tokens.end());
            sequence.push_back(fullStop_);
            longest = std::max(longest, sequence.size());
            sequences.push_back(std::move(sequence));
        }
    }
    if (sequences.empty()) {
        sequences.push_back(prompt);
        longest = prompt.size();
    }
    for (std::vector<int>& sequence : sequences) sequence.resize(longest, endOfText_);
    const std::vector<float> hidden = network_->Decode(audio, sequences);

    // The rows whose logits are needed: the no-speech probability at <|startoftranscript|>,
    // then for each variant the rows that predict its tokens, the end or a full stop, and the
    // end after the full stop.
    std::vector<std::size_t> rows = {0};
    for (std::size_t v = 0; v < variants.size(); ++v) {
        for (std::size_t t = kPromptLength - 1; t <= kPromptLength + variants[v].tokens; ++t)
            rows.push_back(v * longest + t);
    }
    const std::vector<float> logits = network_->Logits(hidden, rows);
    const int vocabulary = shape.vocabulary;
    const auto rowLogits = [&](std::size_t r) {
        return logits.data() + static_cast<std::ptrdiff_t>(r) * vocabulary;
    };
    scores.noSpeech = std::exp(LogProbability(rowLogits(0), vocabulary, noSpeech_));
    std::size_t r = 1;
    int longestPhrase = 0;
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const std::vector<int>& sequence = sequences[v];
        const std::size_t n = variants[v].tokens;
        double total = 0.0;
        for (std::size_t t = 0; t < n; ++t)
            total += LogProbability(rowLogits(r++), vocabulary, sequence[kPromptLength + t]);
        const float* afterPhrase = rowLogits(r++);
        const float* afterFullStop = rowLogits(r++);
        total += LogAddExp(LogProbability(afterPhrase, vocabulary, endOfText_),
                           LogProbability(afterPhrase, vocabulary, fullStop_) +
                               LogProbability(afterFullStop, vocabulary, endOfText_));
        const std::size_t p = variants[v].phrase;
        if (total > scores.phrases[p]) {
            scores.phrases[p] = total;
            scores.phraseTokens[p] = static_cast<int>(n);
        }
        longestPhrase = std::max(longestPhrase, static_cast<int>(n));
    }
    // The transcript's first tokens often are a phrase's first tokens, whose logits are there.
    std::vector<TeacherRows> known;
    for (std::size_t v = 0, first = 1; v < variants.size(); ++v) {
        const auto begin = sequences[v].begin() + static_cast<std::ptrdiff_t>(kPromptLength);
        known.push_back(
            {std::vector<int>(begin, begin + static_cast<std::ptrdiff_t>(variants[v].tokens + 1)),
             rowLogits(first)});
        first += variants[v].tokens + 2;
    }
    const double best = scores.phrases.empty()
                            ? kImpossible
                            : *std::max_element(scores.phrases.begin(), scores.phrases.end());
    Transcribe(audio, prompt, longestPhrase + kTranscriptSlack, known,
               margin ? best + *margin : kImpossible, scores);
    return scores;
}

void WhisperScorer::Transcribe(const WhisperNetwork::Audio& audio, std::vector<int> tokens,
                               int longest, const std::vector<TeacherRows>& known, double enough,
                               Scores& scores) const {
    const int vocabulary = network_->GetShape().vocabulary;
    const int room = network_->GetShape().textPositions - static_cast<int>(tokens.size());
    std::vector<int> written;
    // The greedy path's log-probability so far, and its best ending: a prefix followed by the
    // end of text. On an audio context cut to the utterance Whisper often repeats itself to the
    // end of its room ("Tuesday Tuesday Tuesday ..."); the best ending is what the model would
    // write as a whole text, comparable with a phrase, which is scored to its end too.
    double total = 0.0;
    double bestEnding = kImpossible;
    std::size_t endingTokens = 0;
    std::vector<float> computed;
    for (int step = 0; step < std::min(longest, room); ++step) {
        // Logits of a phrase whose tokens begin with those written so far, else the decoder's.
        const float* logits = nullptr;
        for (const TeacherRows& rows : known) {
            if (rows.tokens.size() >= written.size() &&
                std::equal(written.begin(), written.end(), rows.tokens.begin())) {
                logits = rows.logits + written.size() * static_cast<std::size_t>(vocabulary);
                break;
            }
        }
        if (logits == nullptr) {
            computed = network_->Logits(network_->Decode(audio, {tokens}), {tokens.size() - 1});
            logits = computed.data();
        }
        if (step > 0) {
            const double ending = total + LogProbability(logits, vocabulary, endOfText_);
            if (ending > bestEnding) {
                bestEnding = ending;
                endingTokens = written.size();
            }
        }
        int best = -1;
        for (int id = 0; id < vocabulary; ++id) {
            if (Suppressed(id) || (step == 0 && std::count(suppressedFirst_.begin(),
                                                           suppressedFirst_.end(), id) != 0))
                continue;
            if (best < 0 ||
                logits[static_cast<std::size_t>(id)] > logits[static_cast<std::size_t>(best)])
                best = id;
        }
        if (best == endOfText_) break;
        total += LogProbability(logits, vocabulary, best);
        tokens.push_back(best);
        written.push_back(best);
        // Every ending from here on is at most `total`.
        if (total <= enough) break;
    }
    // A path cut short (by its room or by `enough`) ends where it was cut.
    if (bestEnding == kImpossible) {
        bestEnding = total;
        endingTokens = written.size();
    }
    written.resize(endingTokens);
    scores.transcript = tokenizer_.Decode(written);
    scores.transcriptLogProb = bestEnding;
    scores.transcriptTokens = static_cast<int>(written.size());
}

}  // namespace drillbook::platform

extern "C" __attribute__((visibility("default"))) drillbook::platform::WhisperModel*
drillbook_whisper_model_v1(const drillbook::platform::WhisperModel::Setup* setup,
                           std::string* error) {
    return drillbook::platform::WhisperScorer::Load(*setup, *error).release();
}
static_assert(
    std::is_same_v<decltype(&drillbook_whisper_model_v1), drillbook::platform::WhisperModelEntry>,
    "the Whisper module's entry point matches the loader's");
