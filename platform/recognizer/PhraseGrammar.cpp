/*
 * Carries phrases to the decoder and back. PhraseWords and LoopWords give the decoder its word
 * sequences, and PhraseOf turns what it heard into the phrase as it was added. Both directions go
 * through Words, so a change to its rules must still yield what the dictionary and the decoder
 * spell.
 */
#include "platform/recognizer/PhraseGrammar.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <utility>

namespace drillbook::platform {
namespace {

constexpr char kPhonePrefix[] = "drillbook-phone-";

// The apostrophe is spared so that "don't" and "'tis" stay whole.
bool Punctuation(unsigned char c) { return std::ispunct(c) != 0 && c != '\''; }

}  // namespace

std::string PhraseGrammar::PhoneWord(const std::string& phone) {
    std::string word = kPhonePrefix + phone;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

std::vector<std::string> PhraseGrammar::Words(const std::string& phrase) {
    std::vector<std::string> words;
    std::istringstream in(phrase);
    std::string word;
    while (in >> word) {
        std::size_t first = 0;
        std::size_t last = word.size();
        while (first < last && Punctuation(static_cast<unsigned char>(word[first]))) ++first;
        while (last > first && Punctuation(static_cast<unsigned char>(word[last - 1]))) --last;
        // For "(hello)," first ends at 1 and last at 6, which leaves "hello". Only the ends are
        // trimmed, so "well-known" keeps its hyphen.
        word = word.substr(first, last - first);
        // A lone dash is trimmed away to nothing and adds no word.
        if (word.empty()) continue;
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        words.push_back(word);
    }
    return words;
}

PhraseGrammar::PhraseGrammar(std::vector<std::string> phrases, std::set<std::string> phones,
                             double phoneWeight)
    : phrases_(std::move(phrases)), phones_(std::move(phones)), phoneWeight_(phoneWeight) {}

std::vector<std::vector<std::string>> PhraseGrammar::PhraseWords() const {
    std::vector<std::vector<std::string>> sequences;
    for (const std::string& phrase : phrases_) {
        std::vector<std::string> words = Words(phrase);
        // Phrases without words are skipped, so positions here need not match those in phrases_.
        if (!words.empty()) sequences.push_back(std::move(words));
    }
    return sequences;
}

std::vector<std::string> PhraseGrammar::LoopWords() const {
    std::vector<std::string> words;
    for (const std::string& phone : phones_) words.push_back(PhoneWord(phone));
    return words;
}

bool PhraseGrammar::EndsPhrase(const std::string& hypothesis) const {
    if (!PhraseOf(hypothesis)) return false;
    const std::vector<std::string> said = Words(hypothesis);
    for (const std::vector<std::string>& words : PhraseWords()) {
        // Only a longer phrase counts as going on, so a phrase does not block itself. The size
        // test comes first because std::equal reads said.size() words from the phrase.
        if (words.size() > said.size() && std::equal(said.begin(), said.end(), words.begin())) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> PhraseGrammar::PhraseOf(const std::string& hypothesis) const {
    std::istringstream in(hypothesis);
    std::vector<std::string> said;
    std::string word;
    while (in >> word) said.push_back(word);
    // Without this, silence would match a phrase that has no words, such as "...".
    if (said.empty()) return std::nullopt;
    for (const std::string& phrase : phrases_) {
        // The hypothesis is compared as decoded, without trimming or lowering. Of two phrases with
        // the same words, "Good morning!" and "good morning", the one added first is returned.
        if (Words(phrase) == said) return phrase;
    }
    return std::nullopt;
}

}  // namespace drillbook::platform
