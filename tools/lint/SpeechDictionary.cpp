#include "SpeechDictionary.h"

#include <fstream>
#include <sstream>

#include "tool/SettingsCollection.h"

namespace drillbook::lint {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = CaseInsensitiveLess::Fold(c);
    return lower;
}

}  // namespace

bool SpeechDictionary::AddFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word;
        if (!(fields >> word)) continue;
        // "word(2)" is the second pronunciation of "word".
        const std::size_t alternative = word.find('(');
        if (alternative != std::string::npos && alternative > 0) word.resize(alternative);
        words_.insert(Lower(word));
    }
    return true;
}

bool SpeechDictionary::Knows(std::string_view word) const {
    return words_.find(Lower(word)) != words_.end();
}

std::string SpeechDictionary::DictionaryPath(const std::string& modelRoot,
                                             const std::string& language) {
    const std::string folder = Lower(language);
    return modelRoot + "/" + folder + "/cmudict-" + folder + ".dict";
}

}  // namespace drillbook::lint
