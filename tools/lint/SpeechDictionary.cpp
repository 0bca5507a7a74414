/*
 * Answers whether words and pronunciations are known, from two sources: entries that AddFile loads
 * whole into sets, and one large dictionary that LookUpIn opens for queries on demand. Knows tries
 * the loaded words first, then the opened dictionary. Pronounces consults the loaded entries only.
 */
#include "SpeechDictionary.h"

#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/PronunciationFile.h"
#include "tool/SettingsCollection.h"

namespace drillbook::lint {

std::optional<std::vector<std::string>> SpeechDictionary::AddFile(const std::string& path) {
    const auto contents = platform::PronunciationFile::Read(path);
    // Nothing means unreadable; an empty list means read without a bad line.
    if (!contents) return std::nullopt;
    for (const auto& entry : contents->entries) {
        words_.insert(entry.word);
        // One blank joins word and phones, the same key Pronounces builds for its search.
        pronunciations_.insert(entry.word + ' ' + entry.phones);
    }
    std::vector<std::string> problems;
    for (const std::string& problem : contents->problems) {
        // "PATH:LINE: message" without the path.
        problems.push_back(problem.compare(0, path.size() + 1, path + ":") == 0
                               ? problem.substr(path.size() + 1)
                               : problem);
    }
    return problems;
}

namespace {

std::string Lowered(std::string_view word) {
    std::string lower(word);
    for (char& c : lower) c = CaseInsensitiveLess::Fold(c);
    return lower;
}

}  // namespace

bool SpeechDictionary::LookUpIn(const std::string& path) {
    std::shared_ptr<platform::PronunciationDictionary> dictionary =
        platform::PronunciationDictionary::Open(path);
    // The member is replaced only after opening and indexing succeed, so a failed call keeps the
    // earlier dictionary.
    if (!dictionary || !dictionary->Index()) return false;
    dictionary_ = std::move(dictionary);
    return true;
}

bool SpeechDictionary::Knows(std::string_view word) const {
    const std::string lower = Lowered(word);
    if (words_.find(lower) != words_.end()) return true;
    if (!dictionary_) return false;
    // A lookup reads the file: each word is looked up once.
    const auto [at, isNew] = lookedUp_.try_emplace(lower, false);
    // A miss stays stored as false, so asking again for an unknown word reads nothing.
    if (isNew) at->second = !dictionary_->Pronunciations(lower).empty();
    return at->second;
}

bool SpeechDictionary::Pronounces(std::string_view word, std::string_view phones) const {
    return pronunciations_.find(Lowered(word) + ' ' + std::string(phones)) != pronunciations_.end();
}

std::optional<std::string> SpeechDictionary::DictionaryOf(const std::string& modelFolder,
                                                          const std::string& language) {
    const auto location = platform::LanguageModels::Find(
        platform::LanguageModels::ModelFolder(modelFolder), language);
    if (!location) return std::nullopt;
    return location->dictionary;
}

}  // namespace drillbook::lint
