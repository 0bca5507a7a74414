/*
 * Turns a word's IPA spelling into a list of phone names by greedy matching from the left. At each
 * position the longest table symbol that fits is taken; failing that a silent mark is skipped, and
 * failing that the whole word is given up. Both tables are constant, so calls share no state.
 */
#include "PhoneMapping.h"

#include <utility>

namespace drillbook::maker {
namespace {

// IPA symbols (as UTF-8) and their phones; two-phone entries hold both, blank-separated.
const std::pair<std::string_view, std::string_view> kPhones[] = {
    {"aɪ", "AY"},   {"aʊ", "AW"},   {"eɪ", "EY"},   {"oʊ", "OW"},   {"əʊ", "OW"},   {"ɔɪ", "OY"},
    {"tʃ", "CH"},   {"dʒ", "JH"},   {"ɪɹ", "IH R"}, {"ɛɹ", "EH R"}, {"ʊɹ", "UH R"}, {"ɑɹ", "AA R"},
    {"ɔɹ", "AO R"}, {"oɹ", "AO R"}, {"ɜɹ", "ER"},   {"əɹ", "ER"},   {"i", "IY"},    {"ɪ", "IH"},
    {"ᵻ", "IH"},    {"e", "EH"},    {"ɛ", "EH"},    {"æ", "AE"},    {"a", "AE"},    {"ɑ", "AA"},
    {"ɒ", "AA"},    {"ɔ", "AO"},    {"o", "OW"},    {"ʊ", "UH"},    {"u", "UW"},    {"ʌ", "AH"},
    {"ə", "AH"},    {"ɐ", "AH"},    {"ɜ", "ER"},    {"ɝ", "ER"},    {"ɚ", "ER"},    {"p", "P"},
    {"b", "B"},     {"t", "T"},     {"ɾ", "T"},     {"d", "D"},     {"k", "K"},     {"ɡ", "G"},
    {"g", "G"},     {"f", "F"},     {"v", "V"},     {"θ", "TH"},    {"ð", "DH"},    {"s", "S"},
    {"z", "Z"},     {"ʃ", "SH"},    {"ʒ", "ZH"},    {"h", "HH"},    {"m", "M"},     {"n", "N"},
    {"ŋ", "NG"},    {"l", "L"},     {"ɫ", "L"},     {"ɹ", "R"},     {"r", "R"},     {"w", "W"},
    {"j", "Y"},
};
// Marks that carry no phone of their own: stress, length, syllabic, linking, glottal stop.
const std::string_view kIgnored[] = {"ˈ", "ˌ", "ː", "\xCC\xA9", "‿", "ʔ", " ", "-"};

}  // namespace

// For example "tʃiːz" becomes CH, IY, Z: "tʃ" wins over the shorter "t", "i" gives IY, "ː" is
// skipped and "z" gives Z.
std::optional<std::vector<std::string>> ToModelPhones(std::string_view ipa) {
    std::vector<std::string> phones;
    while (!ipa.empty()) {
        std::string_view best, phone;
        for (const auto& [symbol, mapped] : kPhones) {
            // Lengths are compared in bytes, and the longest match wins wherever it stands in the
            // table, so new entries may go in any order.
            if (ipa.starts_with(symbol) && symbol.size() > best.size()) {
                best = symbol;
                phone = mapped;
            }
        }
        bool ignored = false;
        for (std::string_view mark : kIgnored) {
            if (best.empty() && ipa.starts_with(mark)) {
                ipa.remove_prefix(mark.size());
                ignored = true;
                break;
            }
        }
        if (ignored) continue;
        // One unknown symbol discards the phones found so far, so a caller never gets half a word.
        if (best.empty()) return std::nullopt;
        ipa.remove_prefix(best.size());
        // Splits "IH R" at the blank: "IH" ends at 2, the next start is 3, "R" ends at 4, and
        // start 5 ends the loop.
        for (std::size_t start = 0; start <= phone.size();) {
            const std::size_t blank = phone.find(' ', start);
            const std::size_t end = blank == std::string_view::npos ? phone.size() : blank;
            phones.emplace_back(phone.substr(start, end - start));
            start = end + 1;
        }
    }
    // Empty input, or marks alone, counts as no pronunciation.
    if (phones.empty()) return std::nullopt;
    return phones;
}

}  // namespace drillbook::maker
