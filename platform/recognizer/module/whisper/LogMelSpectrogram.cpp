/*
 * Turns 16-bit sound samples into log-mel features by two matrix products. Load does the setup
 * once: it reads the mel filters from JSON and builds a DFT matrix with the window already
 * multiplied in. Compute then cuts the sound into frames, multiplies them by that matrix, squares,
 * multiplies by the filters and takes logarithms. It changes no member, so one loaded object
 * serves many sounds.
 */
#include "platform/recognizer/module/whisper/LogMelSpectrogram.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace drillbook::platform {

std::optional<LogMelSpectrogram> LogMelSpectrogram::Load(const std::string& preprocessorConfig,
                                                         int melBins, std::string& error) {
    QFile file(QString::fromStdString(preprocessorConfig));
    if (!file.open(QIODevice::ReadOnly)) {
        error = preprocessorConfig + ": cannot be read";
        return std::nullopt;
    }
    // A missing key or invalid JSON yields an empty array, so both end in the count check below.
    const QJsonArray rows =
        QJsonDocument::fromJson(file.readAll()).object().value("mel_filters").toArray();
    if (rows.size() != melBins) {
        error = preprocessorConfig + ": no " + std::to_string(melBins) + " mel filters";
        return std::nullopt;
    }
    LogMelSpectrogram result;
    result.melBins_ = melBins;
    for (const QJsonValue row : rows) {
        const QJsonArray weights = row.toArray();
        if (weights.size() != kBins) {
            error =
                preprocessorConfig + ": a mel filter has no " + std::to_string(kBins) + " weights";
            return std::nullopt;
        }
        for (const QJsonValue weight : weights)
            result.filters_.push_back(static_cast<float>(weight.toDouble()));
    }
    result.dft_.resize(static_cast<std::size_t>(kWindow) * 2 * kBins);
    // Row n holds 402 values: the cosines of bins 0 to 200, then the negated sines at 201 to 401.
    // Compute splits its product at the same offset, so the two must change together.
    for (int n = 0; n < kWindow; ++n) {
        // The periodic Hann window, as torch.hann_window gives it.
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * n / kWindow);
        for (int k = 0; k < kBins; ++k) {
            const double angle = 2.0 * std::numbers::pi * k * n / kWindow;
            const std::size_t at = static_cast<std::size_t>(n) * 2 * kBins;
            result.dft_[at + static_cast<std::size_t>(k)] =
                static_cast<float>(window * std::cos(angle));
            result.dft_[at + static_cast<std::size_t>(kBins + k)] =
                static_cast<float>(-window * std::sin(angle));
        }
    }
    return result;
}

std::vector<float> LogMelSpectrogram::Compute(const std::int16_t* samples, std::size_t count,
                                              int frames) const {
    const auto length = static_cast<std::ptrdiff_t>(count);
    // Frame t is centred on sample t x 160, the sound reflected at its start and followed by
    // silence, as in Whisper's 30 s window (whose end is never reached here).
    constexpr std::ptrdiff_t kHalf = kWindow / 2;
    std::vector<float> framed(static_cast<std::size_t>(frames) * kWindow);
    for (std::ptrdiff_t t = 0; t < frames; ++t) {
        for (std::ptrdiff_t n = 0; n < kWindow; ++n) {
            // In frame 0, n = 0 gives |0 + 0 - 200| = 200 and n = 200 gives 0, so the first half
            // mirrors samples 200 down to 1 without repeating sample 0. An index at or past the
            // length reads as silence, even in the mirrored part of a very short sound.
            const std::ptrdiff_t i = std::abs(t * kHop + n - kHalf);
            framed[static_cast<std::size_t>(t * kWindow + n)] =
                i < length ? static_cast<float>(samples[static_cast<std::size_t>(i)]) / 32768.0f
                           : 0.0f;
        }
    }
    std::vector<float> spectrum(static_cast<std::size_t>(frames) * 2 * kBins);
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, frames, 2 * kBins, kWindow, 1.0f,
                framed.data(), kWindow, dft_.data(), 2 * kBins, 0.0f, spectrum.data(), 2 * kBins);
    std::vector<float> power(static_cast<std::size_t>(frames) * kBins);
    for (std::size_t t = 0; t < static_cast<std::size_t>(frames); ++t) {
        for (std::size_t k = 0; k < kBins; ++k) {
            const float re = spectrum[t * 2 * kBins + k];
            const float im = spectrum[t * 2 * kBins + kBins + k];
            power[t * kBins + k] = re * re + im * im;
        }
    }
    // mel (bins x frames) = filters (bins x 201) . power^T (201 x frames)
    std::vector<float> mel(static_cast<std::size_t>(melBins_) * static_cast<std::size_t>(frames));
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, melBins_, frames, kBins, 1.0f,
                filters_.data(), kBins, power.data(), kBins, 0.0f, mel.data(), frames);
    // The maximum is taken over the whole result, so scaling has to wait for a second pass, and a
    // feature can depend on how many frames were asked for. With a maximum of 0 the floor is -8,
    // and the values run from (-8 + 4) / 4 = -1 to 1.
    float highest = -std::numeric_limits<float>::infinity();
    for (float& value : mel) {
        // Silence gives a power of 0, whose logarithm would be minus infinity; the clamp makes it
        // -10.
        value = std::log10(std::max(value, 1e-10f));
        highest = std::max(highest, value);
    }
    for (float& value : mel) value = (std::max(value, highest - 8.0f) + 4.0f) / 4.0f;
    return mel;
}

}  // namespace drillbook::platform
