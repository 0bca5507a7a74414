#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace drillbook::platform {

// A large pronunciation dictionary file (the format of PronunciationFile) that is looked up
// word by word instead of being loaded: Index reads it once and keeps only a hash and the file
// offset of each line (8 bytes a line); a lookup reads the lines of one word from the file.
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
    explicit PronunciationDictionary(int descriptor);
    std::string LineAt(std::uint32_t offset) const;

    int descriptor_;
    // (hash of the word << 32) | offset of its line, sorted.
    std::vector<std::uint64_t> lines_;
};

}  // namespace drillbook::platform
