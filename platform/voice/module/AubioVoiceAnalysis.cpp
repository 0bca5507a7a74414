// The voice module: a voice's loudness, pitch and spectrum by aubio.
#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/voice/VoiceAnalyzer.h"

namespace drillbook::platform::voice {
namespace {

constexpr uint_t kSampleRate = VoiceAnalyzer::kSampleRate;
constexpr uint_t kHop = static_cast<uint_t>(kSampleRate * VoiceTrack::kFrameSeconds);
// YIN by FFT ("yinfast": the same pitch and confidence as YIN, in a fraction of its time) rather
// than YINFFT: aubio 0.4.9's YINFFT gives a confidence below zero on clearly voiced frames, so
// its unvoiced frames cannot be told apart. 64 ms: two periods of a low voice's 60 Hz fit in
// the window.
constexpr uint_t kPitchWindow = 1024;
constexpr uint_t kSpectrumWindow = 512;
constexpr uint_t kMelBands = 40;
constexpr uint_t kCoefficients = 13;
// Below this YIN confidence, or more than this far below the loudest frame, a frame counts
// as unvoiced: breath, hiss and the tail of a word give no pitch worth drawing.
constexpr smpl_t kMinConfidence = 0.5f;
constexpr float kVoicedRangeDb = 30.0f;
constexpr smpl_t kLowestHz = 60.0f;
constexpr smpl_t kHighestHz = 600.0f;
constexpr float kSilenceDb = -100.0f;
// Frames either side of a frame in the median its pitch is smoothed with.
constexpr std::size_t kSmoothing = 2;

template <typename T, void (*Delete)(T*)>
struct Deleter {
    void operator()(T* object) const { Delete(object); }
};
template <typename T, void (*Delete)(T*)>
using Owned = std::unique_ptr<T, Deleter<T, Delete>>;

float Median(std::vector<float> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Pitch in Hz of each frame (0 = unvoiced) turned into semitones about the voiced frames'
// median; unvoiced frames and frames far below the loudest become gaps.
void FillSemitones(const std::vector<float>& hz, VoiceTrack& track) {
    const float loudest = track.loudnessDb.empty()
                              ? 0.0f
                              : *std::max_element(track.loudnessDb.begin(), track.loudnessDb.end());
    std::vector<float> voiced;
    std::vector<bool> isVoiced(hz.size());
    for (std::size_t i = 0; i < hz.size(); ++i) {
        isVoiced[i] = hz[i] > 0.0f && track.loudnessDb[i] > loudest - kVoicedRangeDb;
        if (isVoiced[i]) voiced.push_back(hz[i]);
    }
    track.semitones.assign(hz.size(), std::numeric_limits<float>::quiet_NaN());
    if (voiced.empty()) return;
    track.medianHz = Median(voiced);
    for (std::size_t i = 0; i < hz.size(); ++i) {
        if (!isVoiced[i]) continue;
        // The median of the voiced frames around: a single frame YIN takes an octave off is
        // not drawn as a spike.
        std::vector<float> around;
        for (std::size_t k = i >= kSmoothing ? i - kSmoothing : 0;
             k <= std::min(hz.size() - 1, i + kSmoothing); ++k) {
            if (isVoiced[k]) around.push_back(hz[k]);
        }
        track.semitones[i] = 12.0f * std::log2(Median(std::move(around)) / track.medianHz);
    }
}

bool Analyze(const std::int16_t* samples, std::size_t count, VoiceTrack& track) {
    Owned<aubio_pitch_t, del_aubio_pitch> pitch(
        new_aubio_pitch(const_cast<char_t*>("yinfast"), kPitchWindow, kHop, kSampleRate));
    Owned<aubio_pvoc_t, del_aubio_pvoc> vocoder(new_aubio_pvoc(kSpectrumWindow, kHop));
    Owned<aubio_mfcc_t, del_aubio_mfcc> mfcc(
        new_aubio_mfcc(kSpectrumWindow, kMelBands, kCoefficients, kSampleRate));
    Owned<fvec_t, del_fvec> block(new_fvec(kHop));
    Owned<fvec_t, del_fvec> pitchOut(new_fvec(1));
    Owned<cvec_t, del_cvec> grain(new_cvec(kSpectrumWindow));
    Owned<fvec_t, del_fvec> coefficients(new_fvec(kCoefficients));
    if (!pitch || !vocoder || !mfcc || !block || !pitchOut || !grain || !coefficients) {
        return false;
    }
    aubio_pitch_set_unit(pitch.get(), const_cast<char_t*>("Hz"));
    aubio_pitch_set_silence(pitch.get(), -60.0f);

    std::vector<float> hz;
    for (std::size_t start = 0; start < count; start += kHop) {
        // The last block is padded with silence.
        for (uint_t i = 0; i < kHop; ++i) {
            const std::size_t at = start + i;
            fvec_set_sample(block.get(), at < count ? samples[at] / 32768.0f : 0.0f, i);
        }
        aubio_pitch_do(pitch.get(), block.get(), pitchOut.get());
        const smpl_t f = fvec_get_sample(pitchOut.get(), 0);
        const bool confident = aubio_pitch_get_confidence(pitch.get()) >= kMinConfidence;
        hz.push_back(confident && f >= kLowestHz && f <= kHighestHz ? f : 0.0f);
        // Digital silence has no finite level.
        track.loudnessDb.push_back(std::max(kSilenceDb, aubio_db_spl(block.get())));
        aubio_pvoc_do(vocoder.get(), block.get(), grain.get());
        aubio_mfcc_do(mfcc.get(), grain.get(), coefficients.get());
        track.spectrum.emplace_back(coefficients->data, coefficients->data + kCoefficients);
    }
    FillSemitones(hz, track);
    return true;
}

}  // namespace
}  // namespace drillbook::platform::voice

extern "C" __attribute__((visibility("default"))) bool drillbook_voice_analysis_v2(
    const std::int16_t* samples, std::size_t count, drillbook::platform::VoiceTrack* track) {
    return drillbook::platform::voice::Analyze(samples, count, *track);
}
static_assert(
    std::is_same_v<decltype(&drillbook_voice_analysis_v2), drillbook::platform::VoiceAnalysisEntry>,
    "the entry point has the loader's type");
