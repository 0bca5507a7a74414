#pragma once

#include <optional>
#include <string>

namespace drillbook::lint {

// Whether an installed recogniser can judge answers spoken in a lesson's language ("srlang"):
// PocketSphinx when an acoustic model of the language is in its model folder, Whisper when its
// model is found and has a token for the language. Both are looked up as the recognisers look
// them up.
class RecognizerLanguageCheck {
  public:
    // `modelFolder`: PocketSphinx's models, `whisperModel`: the Whisper model's hub name or
    // folder (each empty: the recogniser's own choice). Nothing when a recogniser judges
    // `language`; otherwise a finding that says why neither does.
    static std::optional<std::string> NoneJudges(const std::string& language,
                                                 const std::string& modelFolder,
                                                 const std::string& whisperModel);
};

}  // namespace drillbook::lint
