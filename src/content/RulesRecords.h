#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace drillbook {

// First and last question of a set, as indexes in the question table.
struct SetRecord {
    std::int16_t FirstQuestion = 0;
    std::int16_t LastQuestion = 0;
};

// One question with its answers. Answers[0] is the right answer; AnswerAudio and SrStrings
// are aligned with Answers and may be shorter. Answer button i shows Answers[AnswerOrder[i]].
struct QuestionRecord {
    std::string Text;
    std::string Audio;
    std::vector<std::string> Answers;
    std::vector<std::string> AnswerAudio;
    std::vector<std::string> SrStrings;
    std::vector<std::int16_t> AnswerOrder;
};

}  // namespace drillbook
