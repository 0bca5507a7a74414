#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <drillbook/lessonfolder/LessonFileReaders.h>

namespace drillbook::maker {

// One question of a word list: its right answer, the wrong answers it names (maybe none) and
// the sound files it names (empty: the maker names them).
struct WordEntry {
    int line = 0;  // where it stands in the input file, for messages
    std::string question;
    std::string answer;
    std::vector<std::string> wrongAnswers;
    std::string questionSound;
    std::string answerSound;
};

// The most questions a lesson may have: the tool numbers them in 16 bits.
inline constexpr std::size_t kMaxQuestions = 32767;
// The longest text of a question, an answer or a sound's name: its line of the Rules script
// ("question " and the text) stays within what the tool keeps of a line.
inline constexpr std::size_t kMaxTextBytes = host::kMaxRulesLineBytes - 16;

// How many entries a lesson can take, and what to say of the first one beyond.
struct EntryLimit {
    std::size_t entries = kMaxQuestions;
    std::string beyond;
};

// A fault of the input at a line (0: the file as a whole), reported as "file:line: message".
struct InputError {
    int line = 0;
    std::string message;
};

}  // namespace drillbook::maker
