#include "platform/recognizer/SphinxEngine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <sstream>
#include <unordered_set>
#include <utility>

#include "platform/audio/ScriptedMicrophone.h"
#include "platform/common/ThreadName.h"
#include "platform/qt/LessonFiles.h"
#include "platform/recognizer/AcousticModelFiles.h"
#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/ModelDefinition.h"
#include "platform/recognizer/SphinxDecoder.h"
#include "platform/recognizer/TimedAudioSource.h"

namespace drillbook::platform {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The decoder starts with no words: loading the whole dictionary into it takes most of its
// start-up time and memory, and a lesson needs a few hundred words of it at most.
constexpr char kNoWords[] = "/dev/null";

// Splits at white space; one unknown phone fails the whole pronunciation, while a text with no
// phones passes.
bool KnownPhones(const std::string& phones, const std::set<std::string>& known) {
    std::istringstream in(phones);
    for (std::string phone; in >> phone;) {
        if (known.count(phone) == 0) return false;
    }
    return true;
}

// Ignores the events of a capture that only a measurement makes.
class QuietListener : public CaptureSession::Listener {
  public:
    void SpeechStarted() override {}
    void Level(int) override {}
};

// The phrases of a measurement, fixed for its one capture.
class FixedPhrases : public CaptureSession::Grammar {
  public:
    explicit FixedPhrases(const PhraseGrammar& grammar) : grammar_(grammar) {}
    bool Changed() const override { return false; }
    // Nothing to install: UseGrammar has already set the search before the capture begins.
    bool Use(SphinxDecoder&) override { return true; }
    bool EndsPhrase(const std::string& words) const override { return grammar_.EndsPhrase(words); }
    bool IsPhrase(const std::string& words) const override {
        return grammar_.PhraseOf(words).has_value();
    }

  private:
    // Not owned: the grammar must outlive the capture, as the local one in DecodeFile does.
    const PhraseGrammar& grammar_;
};

// The dictionary takes a word once: a pronunciation of a word it has already becomes a
// variant, "word(2)", "word(3)"..., which the decoder reports as the word itself.
// The first of word, word(2), word(3)... that the decoder does not have. `next` is the variant
// to try first after the word itself and moves past the one returned, so that a word repeated
// many times costs one look-up per entry, not one per earlier repeat.
std::string FreeSpelling(const SphinxDecoder& decoder, const std::string& word, int& next) {
    // For a new word and next at 0, the first call returns "read" and leaves next alone; the
    // second finds it taken, returns "read(2)" and sets next to 3; the third goes straight to
    // "read(3)".
    if (next <= 2 && !decoder.HasWord(word)) return word;
    for (int variant = std::max(next, 2);; ++variant) {
        std::string spelling = word + "(" + std::to_string(variant) + ")";
        if (!decoder.HasWord(spelling)) {
            next = variant + 1;
            return spelling;
        }
    }
}

}  // namespace

double SphinxEngine::PhoneWeight(std::int32_t threshold) {
    // Each step makes the loop about 3.16 times heavier, so it beats the phrases more often: 0
    // gives about 0.0003, 2 about 0.003, 6 about 0.32, and 9 counts as 6. The result stays above
    // zero, which the logarithm in SetPhraseSearch needs.
    return std::pow(10.0, -3.5 + 0.5 * std::clamp(threshold, 0, 6));
}

SphinxEngine::SphinxEngine(Log log) : log_(std::move(log)) {}

// Defined here, where SphinxDecoder is a complete type, as the unique_ptr needs. Destroying
// loading_ waits for a load still running.
SphinxEngine::~SphinxEngine() = default;

bool SphinxEngine::Connect(const std::string& modelFolder, const std::string& language) {
    Disconnect();
    const std::optional<LanguageModels::Location> location =
        LanguageModels::Find(modelFolder, language);
    if (!location) {
        log_("no model for the language " + Quoted(language) + " in " + Quoted(modelFolder));
        return false;
    }
    std::optional<std::set<std::string>> phones =
        ModelDefinition::WordPhones(location->acousticModel);
    if (!phones) {
        log_("cannot read the phones of the model " + Quoted(location->acousticModel));
        return false;
    }
    // The engine would read a broken file past its end or end the process over it.
    if (const std::optional<std::string> problem =
            AcousticModelFiles::Problem(location->acousticModel)) {
        log_("the model " + Quoted(location->acousticModel) + " is broken: " + *problem);
        return false;
    }
    std::shared_ptr<PronunciationDictionary> dictionary =
        PronunciationDictionary::Open(location->dictionary);
    if (!dictionary) {
        log_("cannot read the dictionary " + Quoted(location->dictionary));
        return false;
    }
    acousticModel_ = location->acousticModel;
    phones_ = std::move(*phones);
    dictionary_ = dictionary;
    // The decoder being loaded has the settings as they are now.
    stale_ = false;
    loading_ = std::async(std::launch::async, [model = acousticModel_, phones = phones_,
                                               frames = postSpeechFrames_, dictionary] {
        NameThisThread("sr-loading");
        Loaded loaded;
        loaded.indexed = dictionary->Index();
        loaded.decoder = StartDecoder(model, frames, phones);
        return loaded;
    });
    return true;
}

void SphinxEngine::Disconnect() {
    // A load under way ends first: the future of std::async waits for its thread.
    loading_ = {};
    decoder_.reset();
    dictionary_.reset();
    vocabulary_.clear();
    added_.clear();
    reported_.clear();
    phones_.clear();
    // postSpeechFrames_ is kept, so a pause set before Connect or for an earlier language applies
    // to the next decoder.
    acousticModel_.clear();
}

bool SphinxEngine::Connected() const { return !acousticModel_.empty(); }

// Static because it also runs on the loading thread, where the members must not be touched.
std::unique_ptr<SphinxDecoder> SphinxEngine::StartDecoder(const std::string& acousticModel,
                                                          int postSpeechFrames,
                                                          const std::set<std::string>& phones) {
    SphinxDecoder::Setup setup;
    setup.acousticModel = acousticModel;
    setup.dictionary = kNoWords;
    setup.postSpeechFrames = postSpeechFrames;
    std::unique_ptr<SphinxDecoder> decoder = SphinxDecoder::Create(setup);
    if (!decoder) return nullptr;
    for (const std::string& phone : phones) {
        // One word per phone, pronounced as that phone alone, gives the rejection loop its words.
        // They must be in place before a grammar is set.
        decoder->AddWord(PhraseGrammar::PhoneWord(phone), phone);
    }
    return decoder;
}

bool SphinxEngine::Remake() {
    // The old decoder goes first, so two are not held at once; pointers from earlier Decoder calls
    // dangle from here on. The new one has only the phone words and no search, so UseGrammar must
    // run again before a capture. If the start fails, decoder_ stays null and the next Decoder
    // call tries again.
    decoder_.reset();
    added_.clear();
    decoder_ = StartDecoder(acousticModel_, postSpeechFrames_, phones_);
    if (!decoder_) return false;
    stale_ = false;
    return true;
}

SphinxDecoder* SphinxEngine::Decoder() {
    if (!Connected()) return nullptr;
    // get() leaves the future invalid, so a load is collected once.
    if (loading_.valid()) {
        Loaded loaded = loading_.get();
        if (!loaded.indexed || !loaded.decoder) {
            log_(loaded.indexed
                     ? "the decoder does not start with the model " + Quoted(acousticModel_)
                     : "cannot read the dictionary of the model " + Quoted(acousticModel_));
            // The message is built first, since this clears acousticModel_. Later calls then find
            // the engine not connected and do not log the failure again.
            Disconnect();
            return nullptr;
        }
        decoder_ = std::move(loaded.decoder);
    }
    // A setting changed during the load has set stale_, and the decoder just collected is replaced
    // here.
    if ((!decoder_ || stale_) && !Remake()) return nullptr;
    return decoder_.get();
}

void SphinxEngine::AddWordsOf(const std::vector<std::string>& phrases) {
    for (const std::string& phrase : phrases) {
        for (const std::string& word : PhraseGrammar::Words(phrase)) {
            // Marked even when no pronunciation is found, which saves repeated look-ups. If a
            // vocabulary brings the word later, LoadVocabulary finds it in added_ and sets stale_.
            if (!added_.insert(word).second) continue;
            // Dictionary pronunciations come first and so take the plain spelling; those of the
            // vocabulary become variants beside them, not replacements.
            std::vector<std::string> pronunciations = dictionary_->Pronunciations(word);
            for (const PronunciationFile::Entry& entry : vocabulary_) {
                if (entry.word == word) pronunciations.push_back(entry.phones);
            }
            // A pronunciation given again adds nothing: a vocabulary may repeat a word
            // thousands of times.
            std::unordered_set<std::string> given;
            int next = 0;
            for (const std::string& phones : pronunciations) {
                if (!given.insert(phones).second) continue;
                // If the decoder refuses the first pronunciation, next is still 0 and the plain
                // spelling goes to the following one.
                decoder_->AddWord(FreeSpelling(*decoder_, word, next), phones);
            }
        }
    }
}

bool SphinxEngine::LoadVocabulary(const std::string& path) {
    if (!Connected()) return false;
    const std::optional<std::string> text = LessonFiles::Read(path, LessonFileKinds::Vocabulary);
    std::istringstream lines(text.value_or(std::string()));
    const std::optional<PronunciationFile::Contents> contents =
        text ? PronunciationFile::Parse(lines, path) : std::nullopt;
    if (!contents) {
        log_("cannot read the vocabulary " + Quoted(path));
        return false;
    }
    // Problem lines do not fail the file; the entries that were parsed are still used.
    for (const std::string& problem : contents->problems) log_(problem);
    bool added = false;
    for (const PronunciationFile::Entry& entry : contents->entries) {
        if (!KnownPhones(entry.phones, phones_)) {
            log_(path + ":" + std::to_string(entry.line) + ": " + Quoted(entry.word) +
                 " has a phone the acoustic model does not know");
            continue;
        }
        // A word the decoder has already been given is given again, with this pronunciation.
        if (added_.count(entry.word) != 0) stale_ = true;
        // Only stored here: AddWordsOf passes it on when a phrase needs the word, which is why no
        // load has to be awaited. Repeats are kept and filtered there.
        vocabulary_.push_back(entry);
        added = true;
    }
    // Phrases left out for an unknown word may be recognisable now.
    reported_.clear();
    // Also false for a readable file whose entries were all skipped.
    return added;
}

void SphinxEngine::UnloadVocabulary() {
    if (vocabulary_.empty()) return;
    vocabulary_.clear();
    // Words are not taken out of a decoder one by one; the next Decoder call makes a new one
    // without them.
    stale_ = true;
}

void SphinxEngine::SetPostSpeechSeconds(double seconds) {
    // Seconds become 10 ms frames, rounded: 0.5 gives 50 and 0.126 gives 13. Zero or less gives 1.
    const int frames = std::max(1, static_cast<int>(std::lround(seconds * 100.0)));
    // An unchanged value must not set stale_, or the next use would pay for a new decoder.
    if (frames == postSpeechFrames_) return;
    postSpeechFrames_ = frames;
    stale_ = true;
}

void SphinxEngine::ForgetReportedPhrases() { reported_.clear(); }

std::optional<PhraseGrammar> SphinxEngine::UseGrammar(const std::vector<std::string>& phrases,
                                                      std::int32_t rejectionThreshold) {
    // Has to come before AddWordsOf: it may replace the decoder and empty added_, and AddWordsOf
    // uses decoder_ and dictionary_ without a check.
    SphinxDecoder* decoder = Decoder();
    if (decoder == nullptr) return std::nullopt;
    AddWordsOf(phrases);
    std::vector<std::string> usable;
    for (const std::string& phrase : phrases) {
        const std::vector<std::string> words = PhraseGrammar::Words(phrase);
        std::string problem = words.empty() ? "it has no words" : "";
        for (const std::string& word : words) {
            // Only the first unknown word of a phrase is reported.
            if (problem.empty() && !decoder->HasWord(word)) {
                problem = Quoted(word) + " is not in the dictionary or the vocabulary";
            }
        }
        if (problem.empty()) {
            usable.push_back(phrase);
        } else if (reported_.insert(phrase).second) {
            log_("the phrase " + Quoted(phrase) + " cannot be recognised: " + problem);
        }
    }
    // usable may be empty; the search then holds just the rejection loop, and no phrase can be
    // recognised.
    PhraseGrammar grammar(std::move(usable), phones_, PhoneWeight(rejectionThreshold));
    if (decoder->SetPhraseSearch(grammar.PhraseWords(), grammar.LoopWords(),
                                 grammar.PhoneWeight())) {
        return grammar;
    }
    log_("the decoder refused the grammar of the phrases");
    return std::nullopt;
}

std::optional<SphinxEngine::FileResult> SphinxEngine::DecodeFile(
    const std::string& path, const std::vector<std::string>& phrases,
    std::int32_t rejectionThreshold, const CaptureSession::Limits& limits) {
    ScriptedMicrophone microphone(SphinxDecoder::kSampleRate,
                                  ScriptedMicrophone::Pace::AsFastAsRead);
    if (!microphone.Say(path)) return std::nullopt;
    const std::optional<PhraseGrammar> grammar = UseGrammar(phrases, rejectionThreshold);
    if (!grammar) return std::nullopt;
    QuietListener listener;
    FixedPhrases fixed(*grammar);
    const std::atomic<bool> stop{false};
    TimedAudioSource timed(microphone);
    const auto start = std::chrono::steady_clock::now();
    const std::optional<CaptureSession::Outcome> outcome =
        CaptureSession::Run(timed, nullptr, *decoder_, limits, listener, stop, &fixed);
    if (!outcome) return std::nullopt;
    FileResult result;
    const auto end = std::chrono::steady_clock::now();
    result.decodeSeconds = std::chrono::duration<double>(end - start).count();
    result.verdictSeconds = std::chrono::duration<double>(end - timed.LastRead()).count();
    result.capture = *outcome;
    if (outcome->hypothesis) result.phrase = grammar->PhraseOf(*outcome->hypothesis);
    return result;
}

}  // namespace drillbook::platform
