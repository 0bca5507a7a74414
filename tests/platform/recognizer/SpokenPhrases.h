#pragma once

// Speech for the recogniser's tests and its benchmark, synthesised with espeak-ng at test
// time, as a 16 kHz mono WAV that begins with a short silence, as a learner's answer does.
// The benchmark also puts the speech among longer silences and mixes noise into it at a given
// signal-to-noise ratio; the noise is the same on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/WavFileWriter.h"

namespace drillbook::testing {

constexpr int kSpeechRate = 16000;

struct Voice {
    const char* name;  // espeak-ng voice
    int wordsPerMinute;
};

// What surrounds the speech in the file.
struct Surroundings {
    double silenceBefore = 0.3;  // seconds
    double silenceAfter = 0.0;   // seconds
    // White noise over the whole file, this many decibels below the speech's active level;
    // nothing: no noise.
    std::optional<double> signalToNoise;
    // The noise of one seed is the same on every run and every machine.
    std::uint32_t noiseSeed = 1;
};

// The text in single quotes for the shell.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The speech alone, 16 kHz mono; nothing when espeak-ng is missing or fails. `scratch` is a
// file name the synthesiser may use for a moment.
inline std::optional<std::vector<std::int16_t>> Synthesise(const std::string& text,
                                                           const Voice& voice,
                                                           const std::string& scratch) {
    const std::string command = "espeak-ng -v " + ShellQuoted(voice.name) + " -s " +
                                std::to_string(voice.wordsPerMinute) + " -w " +
                                ShellQuoted(scratch) + " " + ShellQuoted(text);
    if (std::system(command.c_str()) != 0) return std::nullopt;
    const std::optional<platform::SoundClip> clip = platform::SoundClip::Load(scratch);
    std::remove(scratch.c_str());
    if (!clip) return std::nullopt;
    return clip->MonoPcm16(kSpeechRate);
}

// The mean power of the speech's active part: its 20 ms frames within 30 dB of the loudest.
inline double ActiveSpeechPower(const std::vector<std::int16_t>& speech) {
    constexpr std::size_t kFrame = kSpeechRate / 50;
    std::vector<double> powers;
    for (std::size_t start = 0; start + kFrame <= speech.size(); start += kFrame) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + kFrame; ++i) {
            sum += static_cast<double>(speech[i]) * speech[i];
        }
        powers.push_back(sum / kFrame);
    }
    if (powers.empty()) return 0.0;
    const double floor = *std::max_element(powers.begin(), powers.end()) / 1000.0;
    double sum = 0.0;
    int active = 0;
    for (const double power : powers) {
        if (power < floor) continue;
        sum += power;
        ++active;
    }
    return active > 0 ? sum / active : 0.0;
}

// The speech with its surroundings.
inline std::vector<std::int16_t> Surrounded(const std::vector<std::int16_t>& speech,
                                            const Surroundings& around) {
    const auto before = static_cast<std::size_t>(around.silenceBefore * kSpeechRate);
    const auto after = static_cast<std::size_t>(around.silenceAfter * kSpeechRate);
    std::vector<double> mixed(before + speech.size() + after, 0.0);
    std::copy(speech.begin(), speech.end(), mixed.begin() + static_cast<std::ptrdiff_t>(before));
    if (around.signalToNoise) {
        const double deviation =
            std::sqrt(ActiveSpeechPower(speech) / std::pow(10.0, *around.signalToNoise / 10.0));
        // Gaussian noise by the Box-Muller transform from the generator's raw numbers, which
        // the standard fixes (its distributions it does not).
        std::mt19937 generator(around.noiseSeed);
        const auto uniform = [&generator] { return (generator() + 0.5) / 4294967296.0; };
        constexpr double kTwoPi = 6.283185307179586;
        for (double& sample : mixed) {
            sample +=
                deviation * std::sqrt(-2.0 * std::log(uniform())) * std::cos(kTwoPi * uniform());
        }
    }
    std::vector<std::int16_t> samples(mixed.size());
    std::transform(mixed.begin(), mixed.end(), samples.begin(), [](double sample) {
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -32768.0, 32767.0)));
    });
    return samples;
}

inline bool WriteSpeech(const std::vector<std::int16_t>& samples, const std::string& path) {
    const auto writer = platform::WavFileWriter::Create(path, kSpeechRate);
    return writer && writer->Write(samples.data(), samples.size());
}

// False when espeak-ng is missing or the file cannot be written.
inline bool Speak(const std::string& text, const Voice& voice, const std::string& path,
                  const Surroundings& around = {}) {
    const std::optional<std::vector<std::int16_t>> speech =
        Synthesise(text, voice, path + ".raw.wav");
    return speech && WriteSpeech(Surrounded(*speech, around), path);
}

}  // namespace drillbook::testing
