/*
 * Turns a model name into a folder on disk and checks that folder for a language's token, without
 * loading the model. ModelName picks the name, Find resolves it as an absolute path or through the
 * hub's cache, and KnowsLanguage searches the folder found.
 */
#include "platform/recognizer/WhisperModelFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace drillbook::platform {
namespace {

// An unset variable and an empty one give the same empty string, so the fallbacks below treat them
// alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// One part of a hub name: letters, digits, '-', '_' and '.', not only dots.
bool HubNamePart(const std::string& part) {
    return !part.empty() && part.find_first_not_of('.') != std::string::npos &&
           std::all_of(part.begin(), part.end(), [](unsigned char c) {
               return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.';
           });
}

// Nothing but 40 hexadecimal digits passes, so text from refs/main cannot lead the path out of the
// snapshots folder.
bool CommitHash(const std::string& text) {
    return text.size() == 40 && std::all_of(text.begin(), text.end(),
                                            [](unsigned char c) { return std::isxdigit(c) != 0; });
}

bool HasConfig(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "config.json", error);
}

}  // namespace

std::string WhisperModelFolder::ModelName(const std::string& override) {
    if (!override.empty()) return override;
    const std::string fromEnvironment = Environment("DRILLBOOK_SR_WHISPER_MODEL");
    return fromEnvironment.empty() ? kDefaultModel : fromEnvironment;
}

std::string WhisperModelFolder::HubCache() {
    const std::string cache = Environment("HF_HUB_CACHE");
    if (!cache.empty()) return cache;
    const std::string home = Environment("HF_HOME");
    if (!home.empty()) return home + "/hub";
    return Environment("HOME") + "/.cache/huggingface/hub";
}

std::optional<std::string> WhisperModelFolder::Find(const std::string& model) {
    if (!model.empty() && model.front() == '/') {
        if (!HasConfig(model)) return std::nullopt;
        return model;
    }
    // Only the first slash splits the name: "a/b/c" gives "a" and "b/c", and the second part is
    // refused for its slash.
    const auto slash = model.find('/');
    if (slash == std::string::npos || !HubNamePart(model.substr(0, slash)) ||
        !HubNamePart(model.substr(slash + 1))) {
        return std::nullopt;
    }
    // "openai/whisper-tiny" becomes the folder "models--openai--whisper-tiny".
    const std::filesystem::path repository =
        std::filesystem::path(HubCache()) /
        ("models--" + model.substr(0, slash) + "--" + model.substr(slash + 1));
    std::ifstream ref(repository / "refs" / "main");
    std::string commit;
    std::error_code error;
    // Reading with >> drops the line end after the hash. Once refs/main names a commit, only that
    // snapshot counts: if it has no config.json the model is not found, even when another snapshot
    // is there.
    if (ref >> commit && CommitHash(commit)) {
        const std::filesystem::path snapshot = repository / "snapshots" / commit;
        if (HasConfig(snapshot)) return snapshot.string();
        return std::nullopt;
    }
    std::optional<std::string> only;
    // With the error code given, a missing snapshots folder makes an empty loop, and the result is
    // nothing.
    for (const auto& entry : std::filesystem::directory_iterator(repository / "snapshots", error)) {
        if (!CommitHash(entry.path().filename().string()) || !HasConfig(entry.path())) continue;
        // A second usable snapshot leaves no way to choose, so neither is taken.
        if (only) return std::nullopt;
        only = entry.path().string();
    }
    return only;
}

bool WhisperModelFolder::KnowsLanguage(const std::string& folder, const std::string& code) {
    // The language tokens are among the added tokens, each a JSON key "<|fr|>"; the file is
    // searched rather than parsed, as Connect reads it on the user-interface thread.
    std::ifstream in(std::filesystem::path(folder) / "added_tokens.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The quotes and bars make the match a whole key: "fr" looks for "<|fr|>" in quotes. Codes
    // holding those characters are refused, as they could match across keys, and a missing file
    // reads as empty text, which knows no language.
    return !code.empty() && code.find_first_of("\"|<>") == std::string::npos &&
           text.find("\"<|" + code + "|>\"") != std::string::npos;
}

}  // namespace drillbook::platform
