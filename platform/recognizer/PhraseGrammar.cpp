#include "platform/recognizer/PhraseGrammar.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <utility>

namespace drillbook::platform {
namespace {

constexpr char kPhonePrefix[] = "drillbook-phone-";

// Characters JSGF gives a meaning of its own; a word holding one cannot be a grammar token.
bool GrammarSafe(const std::string& word) {
    return word.find_first_of(";=|*+<>()[]{}/\\\"") == std::string::npos;
}

bool Punctuation(unsigned char c) { return std::ispunct(c) != 0 && c != '\''; }

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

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
        word = word.substr(first, last - first);
        if (word.empty()) continue;
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!GrammarSafe(word)) return {};
        words.push_back(word);
    }
    return words;
}

PhraseGrammar::PhraseGrammar(std::vector<std::string> phrases, std::set<std::string> phones,
                             double phoneWeight)
    : phrases_(std::move(phrases)), phones_(std::move(phones)), phoneWeight_(phoneWeight) {}

std::string PhraseGrammar::Jsgf() const {
    char weight[32];
    std::snprintf(weight, sizeof weight, "/%g/ ", phoneWeight_);
    std::string loop;
    for (const std::string& phone : phones_) {
        loop += (loop.empty() ? "" : " | ") + std::string(weight) + PhoneWord(phone);
    }
    std::string alternatives;
    for (const std::string& phrase : phrases_) {
        const std::vector<std::string> words = Words(phrase);
        if (!words.empty()) alternatives += " | (" + Joined(words) + ")";
    }
    return "#JSGF V1.0;\ngrammar drillbook;\n<phone> = " + loop + ";\npublic <answer> = <phone>+" +
           alternatives + ";\n";
}

std::optional<std::string> PhraseGrammar::PhraseOf(const std::string& hypothesis) const {
    std::istringstream in(hypothesis);
    std::vector<std::string> said;
    std::string word;
    while (in >> word) said.push_back(word);
    if (said.empty()) return std::nullopt;
    for (const std::string& phrase : phrases_) {
        if (Words(phrase) == said) return phrase;
    }
    return std::nullopt;
}

}  // namespace drillbook::platform
