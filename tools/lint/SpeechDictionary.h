#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace drillbook::lint {

// The words a recogniser can hear: the pronunciation dictionary of the lesson's "srlang" and
// the lesson's vocabulary file, both read the way the recogniser reads them. Words compare in
// lower case.
class SpeechDictionary {
  public:
    // Adds the words of a pronunciation file. Nothing when it cannot be read; otherwise the
    // lines that are not entries, as "LINE: message".
    std::optional<std::vector<std::string>> AddFile(const std::string& path);
    bool Knows(std::string_view word) const;
    // Whether one of the word's pronunciations is `phones` (separated by single blanks).
    bool Pronounces(std::string_view word, std::string_view phones) const;
    std::size_t Count() const { return words_.size(); }

    // The dictionary file of a recogniser language in `modelFolder` (empty: the recogniser's
    // own default), found as the recogniser finds it; nothing when there is no model.
    static std::optional<std::string> DictionaryOf(const std::string& modelFolder,
                                                   const std::string& language);

  private:
    std::set<std::string, std::less<>> words_;
    std::set<std::string, std::less<>> pronunciations_;  // "word PHONE PHONE ..."
};

}  // namespace drillbook::lint
