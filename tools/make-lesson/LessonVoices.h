#pragma once

#include <string>
#include <vector>

#include "SpeechSynthesizer.h"

namespace drillbook::maker {

// The espeak-ng voices that read a lesson's questions, its answers and its feedback sounds;
// all empty: no sounds are made.
struct LessonVoices {
    std::string questions;
    std::string answers;
    std::string feedback;
    bool Speak() const { return !questions.empty(); }
};

// What the command line and the word list say about the voices: a voice for everything
// (--speak), one for each part, and the languages of the questions and the answers (a KVTML
// file's locales; empty for a CSV file).
struct VoiceRequest {
    std::string everything;
    std::string questions;
    std::string answers;
    std::string feedback;
    std::string questionLocale;
    std::string answerLocale;
    bool AnyVoice() const {
        return !everything.empty() || !questions.empty() || !answers.empty() || !feedback.empty();
    }
};

// The voices: a part's own voice; else the voice of its language, when espeak-ng has one; else
// the voice for everything. Feedback is read in the questions' voice unless given its own. No
// voice given at all: no sounds. A language without a voice adds a note. Throws
// std::runtime_error for a voice given by name that espeak-ng does not have.
LessonVoices ChooseVoices(const VoiceRequest& request, SpeechSynthesizer& speech,
                          std::vector<std::string>& notes);

}  // namespace drillbook::maker
