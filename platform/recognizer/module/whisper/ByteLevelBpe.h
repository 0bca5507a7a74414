#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace drillbook::platform {

// Whisper's tokenizer (GPT-2's byte-level BPE) from the model's own files: vocab.json (token to
// id), merges.txt (the merges in order of rank) and added_tokens.json (the special tokens).
// Text is split as GPT-2 splits it (contractions, runs of letters, of digits, of other
// characters, each with the blank before it), each piece's UTF-8 bytes are mapped to printable
// characters and merged pair by pair, lowest rank first.
class ByteLevelBpe {
  public:
    // Nothing, with `error` set, when a file is missing or not what it should be.
    static std::optional<ByteLevelBpe> Load(const std::string& folder, std::string& error);

    std::vector<int> Encode(const std::string& text) const;
    // The text of ordinary tokens; special tokens are left out.
    std::string Decode(const std::vector<int>& ids) const;
    // The id of a special token ("<|en|>", "<|endoftext|>"), or nothing.
    std::optional<int> Special(const std::string& name) const;
    int VocabularySize() const { return static_cast<int>(byId_.size()); }

  private:
    ByteLevelBpe() = default;
    void EncodePiece(const std::u32string& piece, std::vector<int>& ids) const;

    std::unordered_map<std::string, int> ids_;
    std::vector<std::string> byId_;
    std::map<std::pair<std::string, std::string>, int> ranks_;
    std::unordered_map<std::string, int> special_;
    // Byte value to its printable stand-in, as UTF-8, and back.
    std::vector<std::string> byteToText_;
    std::unordered_map<std::string, unsigned char> textToByte_;
};

}  // namespace drillbook::platform
