#include "platform/recognizer/SphinxDecoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <cstdlib>
#include <mutex>
#include <utility>

namespace drillbook::platform {
namespace {
constexpr char kSearch[] = "drillbook";

// The engine writes pages of diagnostics; the recogniser reports its own failures instead.
void SilenceEngineLog() {
    static std::once_flag once;
    std::call_once(once, [] { err_set_logfp(nullptr); });
}
}  // namespace

std::unique_ptr<SphinxDecoder> SphinxDecoder::Create(const Setup& setup) {
    SilenceEngineLog();
    const std::string postSpeech = std::to_string(setup.postSpeechFrames);
    cmd_ln_t* config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", setup.acousticModel.c_str(), "-dict",
                    setup.dictionary.c_str(), "-samprate", "16000", "-bestpath", "no", "-vad_postspeech",
                    postSpeech.c_str(), static_cast<char*>(nullptr));
    if (config == nullptr) return nullptr;
    ps_decoder_t* decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (decoder == nullptr) return nullptr;
    return std::unique_ptr<SphinxDecoder>(new SphinxDecoder(decoder, setup));
}

SphinxDecoder::SphinxDecoder(ps_decoder_s* decoder, Setup setup)
    : decoder_(decoder), setup_(std::move(setup)) {}

SphinxDecoder::~SphinxDecoder() { ps_free(decoder_); }

bool SphinxDecoder::HasWord(const std::string& word) const {
    char* phones = ps_lookup_word(decoder_, word.c_str());
    std::free(phones);
    return phones != nullptr;
}

bool SphinxDecoder::AddWord(const std::string& word, const std::string& phones) {
    return ps_add_word(decoder_, word.c_str(), phones.c_str(), FALSE) >= 0;
}

bool SphinxDecoder::SetGrammar(const std::string& jsgf) {
    return ps_set_jsgf_string(decoder_, kSearch, jsgf.c_str()) == 0 &&
           ps_set_search(decoder_, kSearch) == 0;
}

bool SphinxDecoder::StartUtterance() { return ps_start_utt(decoder_) == 0; }

bool SphinxDecoder::Process(const std::int16_t* samples, std::size_t count) {
    return ps_process_raw(decoder_, samples, count, FALSE, FALSE) >= 0;
}

bool SphinxDecoder::InSpeech() const { return ps_get_in_speech(decoder_) != 0; }

bool SphinxDecoder::EndUtterance() { return ps_end_utt(decoder_) == 0; }

std::optional<std::string> SphinxDecoder::Hypothesis() const {
    std::int32_t score = 0;
    const char* hyp = ps_get_hyp(decoder_, &score);
    if (hyp == nullptr) return std::nullopt;
    return std::string(hyp);
}

}  // namespace drillbook::platform
