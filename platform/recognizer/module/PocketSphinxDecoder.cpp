#include "platform/recognizer/SphinxDecoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/cmd_ln.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/logmath.h>

#include <cstdlib>
#include <mutex>
#include <type_traits>
#include <utility>

namespace drillbook::platform {
namespace {
constexpr char kSearch[] = "drillbook";

// The engine writes pages of diagnostics; the recogniser reports its own failures instead.
void SilenceEngineLog() {
    static std::once_flag once;
    std::call_once(once, [] { err_set_logfp(nullptr); });
}

// The decoder on PocketSphinx itself; the speech module's one class.
class PocketSphinxDecoder final : public SphinxDecoder {
  public:
    static std::unique_ptr<SphinxDecoder> Create(const Setup& setup);
    ~PocketSphinxDecoder() override;

    bool HasWord(const std::string& word) const override;
    bool AddWord(const std::string& word, const std::string& phones) override;
    bool SetPhraseSearch(const std::vector<std::vector<std::string>>& phrases,
                         const std::vector<std::string>& loopWords,
                         double loopWordProbability) override;
    bool StartUtterance() override;
    bool Process(const std::int16_t* samples, std::size_t count) override;
    bool ProcessUtterance(const std::int16_t* samples, std::size_t count) override;
    bool InSpeech() const override;
    bool EndUtterance() override;
    std::optional<std::string> Hypothesis() const override;
    std::vector<WordFrames> Words() const override;

  private:
    PocketSphinxDecoder(ps_decoder_t* decoder, Setup setup);
    // The frame of the utterance's sound that the search's `searched`th frame was.
    int FedFrame(int searched) const;

    ps_decoder_t* decoder_;
    // The detector passes the search only the frames about speech. After each live Process:
    // how many frames the search has had, and how many the utterance's sound has.
    struct Progress {
        int searched;
        int fed;
    };
    std::vector<Progress> progress_;
    std::size_t fedSamples_ = 0;
};

}  // namespace

std::unique_ptr<SphinxDecoder> PocketSphinxDecoder::Create(const Setup& setup) {
    SilenceEngineLog();
    const std::string postSpeech = std::to_string(setup.postSpeechFrames);
    // Beams wider than the engine's own (1e-48, 1e-48, 7e-29): with the phone loop beside the
    // phrases, the narrower ones often pruned the phrase said before its end, and the loop
    // took the answer. Decoding takes about a sixth longer.
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", setup.acousticModel.c_str(), "-dict",
                    setup.dictionary.c_str(), "-samprate", "16000", "-bestpath", "no",
                    "-vad_postspeech", postSpeech.c_str(), "-beam", "1e-80", "-pbeam", "1e-80",
                    "-wbeam", "1e-60", static_cast<char*>(nullptr));
    if (config == nullptr) return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (decoder == nullptr) return nullptr;
    return std::unique_ptr<SphinxDecoder>(new PocketSphinxDecoder(decoder, setup));
}

PocketSphinxDecoder::PocketSphinxDecoder(ps_decoder_t* decoder, Setup setup)
    : SphinxDecoder(std::move(setup)), decoder_(decoder) {}

PocketSphinxDecoder::~PocketSphinxDecoder() { ps_free(decoder_); }

bool PocketSphinxDecoder::HasWord(const std::string& word) const {
    char* phones = ps_lookup_word(decoder_, word.c_str());
    std::free(phones);
    return phones != nullptr;
}

bool PocketSphinxDecoder::AddWord(const std::string& word, const std::string& phones) {
    return ps_add_word(decoder_, word.c_str(), phones.c_str(), FALSE) >= 0;
}

bool PocketSphinxDecoder::SetPhraseSearch(const std::vector<std::vector<std::string>>& phrases,
                                          const std::vector<std::string>& loopWords,
                                          double loopWordProbability) {
    for (const auto& phrase : phrases) {
        for (const std::string& word : phrase) {
            if (!HasWord(word)) return false;
        }
    }
    // States: 0 the start, 1 the end, 2 inside the loop, then those between a phrase's words.
    constexpr int kStart = 0;
    constexpr int kEnd = 1;
    constexpr int kLoop = 2;
    int states = 3;
    for (const auto& phrase : phrases) {
        if (!phrase.empty()) states += static_cast<int>(phrase.size()) - 1;
    }
    logmath_t* logMath = ps_get_logmath(decoder_);
    // Transition scores are scaled by the language weight, as the engine does for grammars
    // it reads itself.
    const auto languageWeight =
        static_cast<float>(cmd_ln_float32_r(ps_get_config(decoder_), "-lw"));
    fsg_model_t* fsg = fsg_model_init(kSearch, logMath, languageWeight, states);
    fsg->start_state = kStart;
    fsg->final_state = kEnd;
    int next = kLoop + 1;
    for (const auto& phrase : phrases) {
        int from = kStart;
        for (std::size_t i = 0; i < phrase.size(); ++i) {
            const int to = i + 1 == phrase.size() ? kEnd : next++;
            fsg_model_trans_add(fsg, from, to, 0, fsg_model_word_add(fsg, phrase[i].c_str()));
            from = to;
        }
    }
    const auto loopCost =
        static_cast<std::int32_t>(logmath_log(logMath, loopWordProbability) * languageWeight);
    for (const std::string& word : loopWords) {
        const int id = fsg_model_word_add(fsg, word.c_str());
        fsg_model_trans_add(fsg, kStart, kLoop, loopCost, id);
        fsg_model_trans_add(fsg, kLoop, kLoop, loopCost, id);
    }
    fsg_model_null_trans_add(fsg, kLoop, kEnd, 0);
    // The search keeps its own reference to the grammar.
    const bool set =
        ps_set_fsg(decoder_, kSearch, fsg) == 0 && ps_set_search(decoder_, kSearch) == 0;
    fsg_model_free(fsg);
    return set;
}

bool PocketSphinxDecoder::StartUtterance() {
    progress_.clear();
    fedSamples_ = 0;
    return ps_start_utt(decoder_) == 0;
}

bool PocketSphinxDecoder::Process(const std::int16_t* samples, std::size_t count) {
    if (ps_process_raw(decoder_, samples, count, FALSE, FALSE) < 0) return false;
    fedSamples_ += count;
    progress_.push_back(
        {ps_get_n_frames(decoder_),
         static_cast<int>(fedSamples_ * 100 / static_cast<std::size_t>(kSampleRate))});
    return true;
}

bool PocketSphinxDecoder::ProcessUtterance(const std::int16_t* samples, std::size_t count) {
    return ps_process_raw(decoder_, samples, count, FALSE, TRUE) >= 0;
}

bool PocketSphinxDecoder::InSpeech() const { return ps_get_in_speech(decoder_) != 0; }

bool PocketSphinxDecoder::EndUtterance() { return ps_end_utt(decoder_) == 0; }

std::optional<std::string> PocketSphinxDecoder::Hypothesis() const {
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(decoder_, &score);
    if (hyp == nullptr) return std::nullopt;
    return std::string(hyp);
}

int PocketSphinxDecoder::FedFrame(int searched) const {
    // The frames a Process call gave the search are the last ones fed by its end: those of
    // its own sound and, as speech starts, those the detector held back from before it. A
    // whole utterance processed at once has no such record; its sound is taken to start with
    // the first frame searched, as it does under a noise floor.
    for (const Progress& step : progress_) {
        if (step.searched > searched) return step.fed - (step.searched - searched);
    }
    return progress_.empty() ? searched : progress_.back().fed;
}

std::vector<SphinxDecoder::WordFrames> PocketSphinxDecoder::Words() const {
    std::vector<WordFrames> words;
    // The segments number frames in the engine's stream, which runs on across utterances;
    // counted from the first segment's start they are the frames searched.
    std::optional<int> origin;
    for (ps_seg_t* seg = ps_seg_iter(decoder_); seg != nullptr; seg = ps_seg_next(seg)) {
        int first = 0;
        int last = 0;
        ps_seg_frames(seg, &first, &last);
        if (!origin) origin = first;
        const std::string word = ps_seg_word(seg);
        // Silences and fillers: "<s>", "<sil>", "[NOISE]", "++BREATH++".
        if (word.empty() || word[0] == '<' || word[0] == '[' || word[0] == '+') continue;
        // An alternative pronunciation is written "word(2)".
        words.push_back(
            {word.substr(0, word.find('(')), FedFrame(first - *origin), FedFrame(last - *origin)});
    }
    return words;
}

}  // namespace drillbook::platform

extern "C" __attribute__((visibility("default"))) drillbook::platform::SphinxDecoder*
drillbook_speech_decoder_v2(const drillbook::platform::SphinxDecoder::Setup* setup) {
    return drillbook::platform::PocketSphinxDecoder::Create(*setup).release();
}
static_assert(
    std::is_same_v<decltype(&drillbook_speech_decoder_v2), drillbook::platform::SpeechDecoderEntry>,
    "the entry point has the loader's type");
