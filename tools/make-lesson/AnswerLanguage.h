#pragma once

#include <string>

namespace drillbook::maker {

// The language a lesson's answers are spoken in, as the lesson's "srlang" names it for the
// recognisers.
class AnswerLanguage {
  public:
    // What a lesson's answers are heard in when nothing says otherwise: PocketSphinx's model.
    static constexpr const char* kDefault = "en-us";

    // Whether a recogniser takes `language` as "srlang": one of PocketSphinx's names or model
    // folder names, or a Whisper language (code, code with a region, English name).
    static bool Accepted(const std::string& language);

    // The lesson's "srlang": `chosen` when given (it must be accepted), else the answers'
    // locale of a KVTML file when a recogniser takes it, else kDefault.
    static std::string Of(const std::string& chosen, const std::string& answerLocale);
};

}  // namespace drillbook::maker
