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
    // left or a word holds a character a grammar cannot carry.
    static std::vector<std::string> Words(const std::string& phrase);

    PhraseGrammar(std::vector<std::string> phrases, std::set<std::string> phones,
                  double phoneWeight);

    // The JSGF text. With no phrase it is the phone loop alone, which rejects everything.
    std::string Jsgf() const;

    // The phrase a decoded word sequence stands for, as it was added; nothing for the phone
    // loop, an empty hypothesis or a sequence that is no phrase.
    std::optional<std::string> PhraseOf(const std::string& hypothesis) const;

  private:
    std::vector<std::string> phrases_;
    std::set<std::string> phones_;
    double phoneWeight_;
};

}  // namespace drillbook::platform
