#pragma once

#include <optional>
#include <string>

namespace drillbook::platform {

// Where a Whisper model's files are. The model is named as on the Hugging Face hub
// ("openai/whisper-tiny") and found in the hub's standard cache: $HF_HUB_CACHE, else
// $HF_HOME/hub, else ~/.cache/huggingface/hub, in the snapshot that refs/main names (the one
// snapshot there is, without refs). Or it is a folder holding the files themselves, named by
// an absolute path. A name that is neither (`..`, blanks, more than one `/`) finds nothing,
// so a setting cannot reach elsewhere in the cache.
class WhisperModelFolder {
  public:
    static constexpr const char* kDefaultModel = "openai/whisper-tiny";

    // The model to use: `override`, else $DRILLBOOK_SR_WHISPER_MODEL, else the default.
    static std::string ModelName(const std::string& override);
    // The hub's cache folder.
    static std::string HubCache();
    // The model's folder (it holds config.json); nothing when it is not there.
    static std::optional<std::string> Find(const std::string& model);
    // The model in `folder` has a token for the Whisper language `code` ("fr").
    static bool KnowsLanguage(const std::string& folder, const std::string& code);
};

}  // namespace drillbook::platform
