#pragma once

#include <string>
#include <vector>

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

// A fault of the input at a line (0: the file as a whole), reported as "file:line: message".
struct InputError {
    int line = 0;
    std::string message;
};

}  // namespace drillbook::maker
