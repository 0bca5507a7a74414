#pragma once

// Speech for the recogniser's tests, synthesised with espeak-ng at test time, as a 16 kHz
// mono WAV that begins with a short silence, as a learner's answer does.

#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/audio/WavFileWriter.h"

namespace drillbook::testing {

struct Voice {
    const char* name;  // espeak-ng voice
    int wordsPerMinute;
};

// False when espeak-ng is missing or the file cannot be written.
inline bool Speak(const std::string& text, const Voice& voice, const std::string& path) {
    const std::string raw = path + ".raw.wav";
    const std::string command = "espeak-ng -v '" + std::string(voice.name) + "' -s " +
                                std::to_string(voice.wordsPerMinute) + " -w '" + raw + "' '" +
                                text + "'";
    if (std::system(command.c_str()) != 0) return false;
    const std::optional<platform::SoundClip> clip = platform::SoundClip::Load(raw);
    std::remove(raw.c_str());
    if (!clip) return false;
    constexpr int kRate = 16000;
    std::vector<std::int16_t> samples(kRate * 3 / 10, 0);
    const std::vector<std::int16_t> speech = clip->MonoPcm16(kRate);
    samples.insert(samples.end(), speech.begin(), speech.end());
    const auto writer = platform::WavFileWriter::Create(path, kRate);
    return writer && writer->Write(samples.data(), samples.size());
}

}  // namespace drillbook::testing
