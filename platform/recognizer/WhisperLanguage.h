#pragma once

#include <optional>
#include <string>

namespace drillbook::platform {

// The Whisper language code ("en", "fr", ...) of a "srlang" setting: the code itself, a code
// with a region ("fr-FR", "pt_BR"), or the language's English name ("French", "American
// English"), matched without regard to case and blanks around it. Whether the model knows the
// code is the model's to say.
class WhisperLanguage {
  public:
    static std::optional<std::string> Code(const std::string& language);
};

}  // namespace drillbook::platform
