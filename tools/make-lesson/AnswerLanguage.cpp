#include "AnswerLanguage.h"

#include <algorithm>
#include <cctype>

#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/WhisperLanguage.h"

namespace drillbook::maker {

bool AnswerLanguage::Accepted(const std::string& language) {
    // The value is written as one settings line: a line break would add a key of its own.
    const bool oneLine = std::none_of(language.begin(), language.end(),
                                      [](unsigned char c) { return std::iscntrl(c) != 0; });
    return oneLine && (platform::LanguageModels::FolderName(language).has_value() ||
                       platform::WhisperLanguage::Code(language).has_value());
}

std::string AnswerLanguage::Of(const std::string& chosen, const std::string& answerLocale) {
    if (!chosen.empty()) return chosen;
    if (!answerLocale.empty() && Accepted(answerLocale)) return answerLocale;
    return kDefault;
}

}  // namespace drillbook::maker
