#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drillbook::platform {

// Whisper's front end: a 400-sample Hann-windowed STFT every 160 samples (10 ms at 16 kHz) of
// the sound reflected at its start, the power spectrum through the model's own mel filters
// (preprocessor_config.json), log10, floored 8 below the maximum and scaled as
// (log10 + 4) / 4. The DFT is one matrix product on BLAS: at 201 bins it is faster than an FFT
// library's plan for a length that is no power of two, and needs nothing more.
class LogMelSpectrogram {
  public:
    static constexpr int kWindow = 400;
    static constexpr int kHop = 160;
    static constexpr int kBins = kWindow / 2 + 1;

    // Nothing, with `error` set, when the file has no mel filters of `melBins` x 201.
    static std::optional<LogMelSpectrogram> Load(const std::string& preprocessorConfig, int melBins,
                                                 std::string& error);

    // The features of the first `frames` frames (melBins x frames) of the sound followed by
    // silence.
    std::vector<float> Compute(const std::int16_t* samples, std::size_t count, int frames) const;
    int MelBins() const { return melBins_; }

  private:
    LogMelSpectrogram() = default;

    int melBins_ = 0;
    std::vector<float> filters_;  // melBins x kBins
    // The windowed DFT: kWindow x (2 * kBins), cosine then sine per bin.
    std::vector<float> dft_;
};

}  // namespace drillbook::platform
