#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace drillbook::platform {

// A large pronunciation dictionary file (the format of PronunciationFile) that is looked up
// word by word instead of being loaded: Index reads it once and keeps only the file offset of
// each line, grouped by a hash of its word (4 bytes a line, and at most one more for the table
// of groups); a lookup reads the lines of the word's group from the file.
class PronunciationDictionary {
  public:
    // Opens the file; nothing when it cannot be opened.
    static std::unique_ptr<PronunciationDictionary> Open(const std::string& path);

    ~PronunciationDictionary();
    PronunciationDictionary(const PronunciationDictionary&) = delete;
    PronunciationDictionary& operator=(const PronunciationDictionary&) = delete;

    // Reads the file through once; false when it cannot be read. May run on another thread
    // than the lookups, before them.
    bool Index();

    // The pronunciations of a word (letters lowered, without a variant's "(2)"), in the
    // file's order, each its phones separated by single blanks; empty when the word is not
    // in the dictionary.
    std::vector<std::string> Pronunciations(const std::string& word) const;

  private:
    static constexpr std::size_t kLinesPerGroup = 8;

    explicit PronunciationDictionary(int descriptor);
    std::string LineAt(std::uint32_t offset) const;
    // The group of a word's hash: its top groupBits_ bits.
    std::size_t Group(std::uint32_t hash) const;

    int descriptor_;
    // The offsets of the lines, by group; a group's by the hash of their word, then in the
    // file's order.
    std::vector<std::uint32_t> lines_;
    // Where each group starts in lines_, and after the last one where it ends.
    std::vector<std::uint32_t> groups_;
    int groupBits_ = 0;
};

}  // namespace drillbook::platform
