/*
 * Reads a whole pronunciation file into entries, and collects lines without phones as problems
 * instead of failing on them. Read opens the file and leaves the work to Parse, which takes one
 * line at a time and stores its word through BaseWord.
 */
#include "platform/recognizer/PronunciationFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace drillbook::platform {
namespace {

// "word(2)" -> "word"; the engine keeps variants apart by itself.
std::string BaseWord(std::string word) {
    const auto open = word.find('(');
    // "Read(2)" becomes "read", while a word that begins with the bracket keeps it.
    if (open != std::string::npos && open > 0 && word.back() == ')') word.erase(open);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

}  // namespace

std::optional<PronunciationFile::Contents> PronunciationFile::Read(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    return Parse(in, path);
}

std::optional<PronunciationFile::Contents> PronunciationFile::Parse(std::istream& in,
                                                                    const std::string& path) {
    Contents contents;
    std::string text;
    // The number advances on skipped lines too, so it matches what an editor shows.
    for (int number = 1; std::getline(in, text); ++number) {
        std::istringstream line(text);
        std::string word;
        if (!(line >> word)) continue;
        Entry entry{number, BaseWord(word), {}};
        std::string phone;
        while (line >> phone) entry.phones += (entry.phones.empty() ? "" : " ") + phone;
        if (entry.phones.empty()) {
            // The message quotes the word as written, with its case and "(2)", so that it can be
            // found in the file.
            contents.problems.push_back(path + ":" + std::to_string(number) + ": \"" + word +
                                        "\" has no phones");
            continue;
        }
        contents.entries.push_back(std::move(entry));
    }
    // The loop also stops at the normal end of the input; only bad() tells a read error from it,
    // and then the entries read so far are given up.
    if (in.bad()) return std::nullopt;
    return contents;
}

}  // namespace drillbook::platform
