#pragma once

// Sentences whose pitch rises or falls at the end, synthesised with espeak-ng at test time:
// the sentence's three parts said one after the other, each at a higher base pitch (espeak-ng's
// -p, 0 to 99; 20 steps are about 3.5 semitones) than the one before, or each at a lower one.
// espeak-ng's own question intonation in American English hardly rises, and SSML's prosody
// pitch moves a word by different amounts at different base pitches, so neither is relied on.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace drillbook::testing {

enum class Intonation { Rising, Falling };

struct IntonedSentence {
    const char* parts[3];
};

inline const IntonedSentence kHomeToday{{"You are going", "home", "today"}};

// The base pitch of part `i`: `basePitch` for the lowest, 20 and 40 steps above it for the
// others.
inline int PartPitch(Intonation intonation, int basePitch, int i) {
    return basePitch + 20 * (intonation == Intonation::Rising ? i : 2 - i);
}

// Writes the sentence to `path` (a WAV file of espeak-ng's own rate); false when espeak-ng or
// sox is missing or fails. The paths are the test's own and hold no quote.
inline bool SpeakIntoned(const IntonedSentence& sentence, Intonation intonation, int basePitch,
                         int wordsPerMinute, const std::string& path) {
    std::string parts;
    bool spoken = true;
    for (int i = 0; i < 3 && spoken; ++i) {
        const std::string part = path + ".part" + std::to_string(i) + ".wav";
        const std::string command = "espeak-ng -v en-us -p " +
                                    std::to_string(PartPitch(intonation, basePitch, i)) + " -s " +
                                    std::to_string(wordsPerMinute) + " -w '" + part + "' '" +
                                    sentence.parts[i] + "'";
        // Each part without the silence espeak-ng puts around it, then 80 ms of it: a pause as
        // between words, which no voice detector takes for the end of the sentence.
        const std::string trimmed = "sox '" + part + "' '" + part +
                                    ".trim.wav' silence 1 0.02 0.5% reverse silence 1 0.02 0.5% "
                                    "reverse pad 0 0.08 && mv '" +
                                    part + ".trim.wav' '" + part + "'";
        spoken = std::system(command.c_str()) == 0 && std::system(trimmed.c_str()) == 0;
        parts += " '" + part + "'";
    }
    spoken = spoken && std::system(("sox" + parts + " '" + path + "'").c_str()) == 0;
    for (int i = 0; i < 3; ++i) std::remove((path + ".part" + std::to_string(i) + ".wav").c_str());
    return spoken;
}

}  // namespace drillbook::testing
