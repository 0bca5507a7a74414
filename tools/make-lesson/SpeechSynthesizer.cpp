#include "SpeechSynthesizer.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <sndfile.h>

// libespeak-ng makes a sound device (pcaudiolib's) whenever its output is set up, even for
// output to memory; making one connects to the sound server, or starts one, which takes half a
// minute when none answers and leaves its files behind. This program only writes sound files:
// its own definition of the device factory, to which the library's call binds, makes no device.
extern "C" struct audio_object* create_audio_device_object(const char* /*device*/,
                                                           const char* /*applicationName*/,
                                                           const char* /*description*/) {
    return nullptr;
}

namespace drillbook::maker {
namespace {

constexpr int kRecognizerRate = 16000;

// The library calls this for each block of sound; user_data is the buffer address given to
// espeak_Synth. The closing call brings no samples, hence the null check.
int Collect(short* samples, int count, espeak_EVENT* events) {
    auto* out = static_cast<std::vector<short>*>(events->user_data);
    if (samples != nullptr && count > 0) out->insert(out->end(), samples, samples + count);
    return 0;  // go on
}

// Resamples by linear interpolation after a three-tap low-pass, which keeps most of what lies
// above the new Nyquist frequency (8 kHz) from folding back; espeak-ng puts little energy there.
std::vector<short> Resampled(const std::vector<short>& in, int fromRate, int toRate) {
    if (fromRate == toRate || in.empty()) return in;
    std::vector<double> smooth(in.size());
    // The first and last samples stand in for their missing neighbours. The weights add up to 1,
    // so smoothed values stay within the range of a short, as do the values interpolated between
    // them below.
    for (std::size_t i = 0; i < in.size(); ++i) {
        const double before = in[i == 0 ? 0 : i - 1];
        const double after = in[i + 1 < in.size() ? i + 1 : i];
        smooth[i] = 0.25 * before + 0.5 * in[i] + 0.25 * after;
    }
    // Multiplying first keeps the precision: 22050 samples at 22050 Hz give 16000. Output sample 1
    // then lies at 1.378, between input samples 1 and 2.
    const std::size_t count = in.size() * static_cast<std::size_t>(toRate) / fromRate;
    std::vector<short> out(count);
    for (std::size_t j = 0; j < count; ++j) {
        const double at = static_cast<double>(j) * fromRate / toRate;
        const std::size_t i = static_cast<std::size_t>(at);
        const double next = i + 1 < smooth.size() ? smooth[i + 1] : smooth[i];
        out[j] = static_cast<short>(std::lround(smooth[i] + (next - smooth[i]) * (at - i)));
    }
    return out;
}

}  // namespace

SpeechSynthesizer::SpeechSynthesizer(const std::string& voice) {
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    if (espeak_ng_Initialize(&context) != ENS_OK) {
        espeak_ng_ClearErrorContext(&context);
        throw std::runtime_error("espeak-ng cannot start");
    }
    try {
        SetVoice(voice);
    } catch (const std::runtime_error&) {
        espeak_ng_Terminate();
        throw;
    }
}

void SpeechSynthesizer::SetVoice(const std::string& voice) {
    if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) {
        throw std::runtime_error("espeak-ng has no voice \"" + voice + "\"");
    }
}

SpeechSynthesizer::~SpeechSynthesizer() { espeak_ng_Terminate(); }

// The output is set up at the first sound: spelling out words needs none.
std::vector<short> SpeechSynthesizer::Synthesize(const std::string& text) {
    if (sampleRate_ == 0) {
        if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
            throw std::runtime_error("espeak-ng cannot make sound");
        }
        espeak_SetSynthCallback(Collect);
        sampleRate_ = espeak_ng_GetSampleRate();
    }
    std::vector<short> samples;
    const espeak_ERROR result = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, &samples);
    if (result != EE_OK || samples.empty()) {
        throw std::runtime_error("espeak-ng gives no sound for \"" + text + "\"");
    }
    return Resampled(samples, sampleRate_, kRecognizerRate);
}

void SpeechSynthesizer::WriteWav(const std::string& text, const std::string& path) {
    // Synthesis comes before the file is opened, so text without sound leaves no empty file
    // behind.
    const std::vector<short> samples = Synthesize(text);
    SF_INFO info{};
    info.samplerate = kRecognizerRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(path.c_str(), SFM_WRITE, &info),
                                                           sf_close);
    // With no handle to ask, a null argument fetches the error of the failed open.
    if (!file) throw std::runtime_error(path + ": " + sf_strerror(nullptr));
    if (sf_write_short(file.get(), samples.data(), static_cast<sf_count_t>(samples.size())) !=
        static_cast<sf_count_t>(samples.size())) {
        throw std::runtime_error(path + ": " + sf_strerror(file.get()));
    }
}

std::string SpeechSynthesizer::Phonemes(const std::string& word) {
    const void* text = word.c_str();
    std::string phonemes;
    // Each call translates one clause and moves the pointer on, setting it to null at the end of
    // the text; the clauses are joined without a separator.
    while (text != nullptr) {
        const char* part = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (part != nullptr) phonemes += part;
    }
    return phonemes;
}

}  // namespace drillbook::maker
