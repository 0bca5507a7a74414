#pragma once

#include <optional>
#include <string>

namespace drillbook::platform {

// Where the acoustic model and pronunciation dictionary of a language are. The language is a
// "srlang" setting: a model folder name ("en-us") or an English name of the language
// ("English", "American English", "en", "en_US"), matched without regard to case and blanks
// around it. A name that is neither a known alias nor a plain folder name (letters, digits,
// '-' and '_') finds nothing, so a setting cannot reach outside the model folder.
class LanguageModels {
  public:
    struct Location {
        std::string acousticModel;  // folder
        std::string dictionary;     // file
    };

    // The model folder to search: `override`, else $DRILLBOOK_SR_MODELDIR, else PocketSphinx's.
    static std::string ModelFolder(const std::string& override);

    // The folder name a language is stored under; nothing when the name is not acceptable.
    static std::optional<std::string> FolderName(const std::string& language);

    // `modelFolder`/NAME/NAME holds the acoustic model (a folder with the files the engine
    // loads: "mdef", "means", "variances", "transition_matrices", and "sendump" or
    // "mixture_weights") and
    // `modelFolder`/NAME has one "*.dict" file (the dictionary "cmudict-NAME.dict" first).
    static std::optional<Location> Find(const std::string& modelFolder,
                                        const std::string& language);
};

}  // namespace drillbook::platform
