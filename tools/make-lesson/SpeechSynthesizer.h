#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drillbook::maker {

// Speech from libespeak-ng, in one voice at a time: sounds as 16 kHz mono 16-bit WAV files (the
// rate the recogniser listens at) and a word's pronunciation in IPA.
class SpeechSynthesizer {
  public:
    // Throws std::runtime_error when espeak-ng cannot start or has no such voice.
    explicit SpeechSynthesizer(const std::string& voice);
    ~SpeechSynthesizer();
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    // Speaks with `voice` from now on; throws std::runtime_error when espeak-ng has no such voice.
    void SetVoice(const std::string& voice);

    // Throws std::runtime_error when the text gives no sound or the file cannot be written.
    void WriteWav(const std::string& text, const std::string& path);
    // The IPA phonemes espeak-ng speaks for `word`, stress marks included.
    std::string Phonemes(const std::string& word);

  private:
    std::vector<short> Synthesize(const std::string& text);
    int sampleRate_ = 0;
};

}  // namespace drillbook::maker
