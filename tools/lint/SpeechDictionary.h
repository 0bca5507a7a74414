#pragma once

#include <set>
#include <string>
#include <string_view>

namespace drillbook::lint {

// The words a recogniser can hear: the pronunciation dictionary of the lesson's "srlang" and
// the lesson's vocabulary file. Both are read as one entry a line whose first blank-separated
// field is the word (CMU dictionary form: "word  W ER D", alternatives as "word(2)"); words
// compare in lower case.
class SpeechDictionary {
  public:
    // Adds the words of a dictionary file; false when it cannot be read.
    bool AddFile(const std::string& path);
    bool Knows(std::string_view word) const;
    bool Empty() const { return words_.empty(); }

    // The dictionary file of a recogniser language in `modelRoot`: the model folder named
    // after the language (lower case) holds "cmudict-<language>.dict".
    static std::string DictionaryPath(const std::string& modelRoot, const std::string& language);

  private:
    std::set<std::string, std::less<>> words_;
};

}  // namespace drillbook::lint
