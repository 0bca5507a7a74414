#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace drillbook::platform {

// A pronunciation file in the dictionary's own format: one "word PHONE PHONE ..." per line,
// a variant pronunciation written "word(2) ...", blank lines ignored.
class PronunciationFile {
  public:
    struct Entry {
        int line = 0;
        std::string word;    // without the "(2)" of a variant, letters lowered
        std::string phones;  // separated by single blanks
    };
    struct Contents {
        std::vector<Entry> entries;
        // "PATH:LINE: message" for each line that is not an entry.
        std::vector<std::string> problems;
    };

    // Nothing when the file cannot be read.
    static std::optional<Contents> Read(const std::string& path);
    // The same from a stream; `path` names the file in the problems.
    static std::optional<Contents> Parse(std::istream& in, const std::string& path);
};

}  // namespace drillbook::platform
