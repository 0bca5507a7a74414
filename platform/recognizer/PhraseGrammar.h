#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace drillbook::platform {

// The grammar the decoder searches: exactly the phrases added, plus a phone loop that stands
// for anything else said. Each phone of the loop costs `phoneWeight` (a probability), so an
// utterance that fits a phrase well takes the phrase, and one that fits none is cheaper to
// explain as a string of phones: it is then rejected.
class PhraseGrammar {
  public:
    // The dictionary word that stands for a phone in the loop ("AH" -> "drillbook-phone-ah").
    static std::string PhoneWord(const std::string& phone);

    // A phrase's dictionary words: split at blanks, ASCII letters lowered, and punctuation
    // around each word dropped ("Good morning!" -> "good", "morning"). Empty when nothing is
    // left.
    static std::vector<std::string> Words(const std::string& phrase);

    PhraseGrammar(std::vector<std::string> phrases, std::set<std::string> phones,
                  double phoneWeight);

    // The word sequences of the phrases that have words. With none, only the phone loop is
    // left, which rejects everything.
    std::vector<std::vector<std::string>> PhraseWords() const;
    // The loop's words, one per phone.
    std::vector<std::string> LoopWords() const;
    double PhoneWeight() const { return phoneWeight_; }

    // The phrase a decoded word sequence stands for, as it was added; nothing for the phone
    // loop, an empty hypothesis or a sequence that is no phrase.
    std::optional<std::string> PhraseOf(const std::string& hypothesis) const;
    // The hypothesis is a whole phrase and no other phrase goes on from it ("new york" with
    // "new york city" among the phrases is not).
    bool EndsPhrase(const std::string& hypothesis) const;

  private:
    std::vector<std::string> phrases_;
    std::set<std::string> phones_;
    double phoneWeight_;
};

}  // namespace drillbook::platform
