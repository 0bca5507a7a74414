#pragma once

#include <functional>
#include <string>
#include <vector>

#include "AnswerLanguage.h"
#include "LessonVoices.h"
#include "SpeechSynthesizer.h"
#include "WordEntry.h"

namespace drillbook::maker {

// The set buttons of the background panel: a lesson has at most this many sets.
inline constexpr std::size_t kMaxSets = 5;

struct LessonOptions {
    std::string title = "Word list";
    int perSet = 5;
    LessonVoices voices;      // none: no sounds are made
    std::string inputFolder;  // where the sound files the word list names lie
    std::string modelFolder;  // the recogniser's models; empty: its own choice
    std::string language = AnswerLanguage::kDefault;  // "srlang": the answers' spoken language
};

// Writes a complete lesson for `entries` into the folder `folder` gives (asked for only once
// the list is known to make a lesson): settings.ini with the
// whole layout, rules.txt, the panel scripts, the pictures, a help page, the speech
// vocabulary, and with voices all sounds. `speech` speaks with `options.voices` (and spells out
// the answers' words in their voice, or in its own without voices); it may be null only
// without voices, and the speech words are then left
// to the author. Returns notes for the author (words whose pronunciation has to be added by
// hand, sounds to record). Throws InputError for a word list the lesson cannot be made from,
// std::runtime_error when a file cannot be written.
std::vector<std::string> WriteLesson(const std::vector<WordEntry>& entries,
                                     const LessonOptions& options, SpeechSynthesizer* speech,
                                     const std::function<std::string()>& folder);

// The phrase the recogniser reports for an answer: lower case, punctuation removed (an
// apostrophe inside a word stays), blanks collapsed.
std::string SpeechStringOf(const std::string& answer);

}  // namespace drillbook::maker
