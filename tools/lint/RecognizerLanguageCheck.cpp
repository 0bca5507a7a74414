/*
 * Decides whether spoken answers in a language can be judged, and words the finding when they
 * cannot. PocketSphinx is asked first, and a model found there ends the check before Whisper is
 * looked up. Otherwise the reason Whisper is ruled out is kept and joined with PocketSphinx's in
 * one message.
 */
#include "RecognizerLanguageCheck.h"

#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/WhisperLanguage.h"
#include "platform/recognizer/WhisperModelFolder.h"

namespace drillbook::lint {

std::optional<std::string> RecognizerLanguageCheck::NoneJudges(const std::string& language,
                                                               const std::string& modelFolder,
                                                               const std::string& whisperModel) {
    using platform::WhisperModelFolder;
    const std::string sphinxModels = platform::LanguageModels::ModelFolder(modelFolder);
    if (platform::LanguageModels::Find(sphinxModels, language)) return std::nullopt;
    const std::string model = WhisperModelFolder::ModelName(whisperModel);
    const std::optional<std::string> folder = WhisperModelFolder::Find(model);
    std::string whisper;
    if (!folder) {
        // A leading slash marks a folder, which the message names directly; a hub name is reported
        // with the cache folder instead.
        whisper = model.front() == '/' ? "no Whisper model is in " + model
                                       : "the Whisper model " + model + " is not in " +
                                             WhisperModelFolder::HubCache();
    } else {
        // A language without a Whisper code gets the same message as one whose code the model
        // lacks.
        const std::optional<std::string> code = platform::WhisperLanguage::Code(language);
        if (code && WhisperModelFolder::KnowsLanguage(*folder, *code)) return std::nullopt;
        whisper = "the Whisper model " + model + " does not know it";
    }
    return "no installed recogniser can judge answers spoken in \"" + language +
           "\": PocketSphinx has no acoustic model of it in " + sphinxModels + ", and " + whisper +
           "; the learner cannot answer by speaking";
}

}  // namespace drillbook::lint
