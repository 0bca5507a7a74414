#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "WordEntry.h"

namespace drillbook::maker {

// A KVTML 2 vocabulary file (the XML of the KDE vocabulary trainers): its languages are the
// <identifier id="..."> elements of <identifiers>, each with a <name> and a <locale>; each
// <entry> of <entries> holds a <translation id="..."> per language with its <text>.
struct Vocabulary {
    std::string title;
    struct Language {
        std::string id, name, locale;
    };
    std::vector<Language> languages;
    std::vector<WordEntry> entries;  // question from one language, answer from another
    std::string questionLocale;      // the locales of the two languages read (maybe empty)
    std::string answerLocale;
};

// Reads the file, taking questions from the language `questionLanguage` and answers from
// `answerLanguage`; each may be given by its id, locale or name (empty: the first and the
// second language). Entries without a text in either language are skipped. Throws
// InputError, with the line of the XML where the fault is: at the first entry beyond `limit`,
// a text longer than kMaxTextBytes, a reference to an entity it does not expand.
Vocabulary ReadKvtml(std::string_view xml, const std::string& questionLanguage,
                     const std::string& answerLanguage, const EntryLimit& limit = {});

}  // namespace drillbook::maker
