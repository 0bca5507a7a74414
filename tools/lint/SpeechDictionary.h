#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recognizer/PronunciationDictionary.h"

namespace drillbook::lint {

// The words a recogniser can hear: the pronunciation dictionary of the lesson's "srlang" and
// the lesson's vocabulary file, both read the way the recogniser reads them. Words compare in
// lower case.
class SpeechDictionary {
  public:
    // Adds the words of a pronunciation file. Nothing when it cannot be read; otherwise the
    // lines that are not entries, as "LINE: message".
    std::optional<std::vector<std::string>> AddFile(const std::string& path);
    // Looks words up in a large pronunciation dictionary as the recogniser does, line by line
    // from the file, instead of loading it; false when it cannot be read.
    bool LookUpIn(const std::string& path);
    bool Knows(std::string_view word) const;
    // Whether one of the word's pronunciations is `phones` (separated by single blanks).
    bool Pronounces(std::string_view word, std::string_view phones) const;
    std::size_t Count() const { return words_.size(); }

    // The dictionary file of a recogniser language in `modelFolder` (empty: the recogniser's
    // own default), found as the recogniser finds it; nothing when there is no model.
    static std::optional<std::string> DictionaryOf(const std::string& modelFolder,
                                                   const std::string& language);

  private:
    std::shared_ptr<platform::PronunciationDictionary> dictionary_;
    // The words looked up in it so far, and whether it has them.
    mutable std::map<std::string, bool, std::less<>> lookedUp_;
    std::set<std::string, std::less<>> words_;
    std::set<std::string, std::less<>> pronunciations_;  // "word PHONE PHONE ..."
};

}  // namespace drillbook::lint
