/*
 * Turns a lesson's language setting into the paths of an acoustic model folder and a dictionary
 * file. The setting is trimmed and lower-cased, then mapped through the alias table or accepted as
 * a plain folder name, and only that name is looked up on disk. No result is kept between calls,
 * so each search sees the folders as they are then. An unacceptable name, an incomplete model and
 * a missing dictionary all come back as nothing, with no reason given.
 */
#include "platform/recognizer/LanguageModels.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace drillbook::platform {
namespace {

// The names a lesson may give for a language besides its folder name.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kAliases{{
    {"en", "en-us"},
    {"en_us", "en-us"},
    {"english", "en-us"},
    {"english (us)", "en-us"},
    {"english (united states)", "en-us"},
    {"us english", "en-us"},
    {"american english", "en-us"},
    {"en-gb", "en-us"},
    {"british english", "en-us"},
}};

// Blanks inside the text stay: " English (US) " becomes "english (us)", so the aliases must be
// written in lower case to match.
std::string Normalised(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    std::string name = text.substr(first, last - first + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The empty name needs its own test: all_of holds for an empty range, and an empty name would lead
// to the model folder itself.
bool PlainFolderName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '-' || c == '_';
    });
}

// The files the engine needs to load an acoustic model; the mixture weights come in one of two
// forms.
constexpr std::array<std::string_view, 4> kModelFiles{"mdef", "means", "variances",
                                                      "transition_matrices"};
constexpr std::array<std::string_view, 2> kMixtureWeights{"sendump", "mixture_weights"};

bool AcousticModel(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code passed, a file that cannot be examined counts as absent instead of
    // throwing.
    const auto present = [&](std::string_view name) {
        return std::filesystem::is_regular_file(folder / name, error);
    };
    return std::all_of(kModelFiles.begin(), kModelFiles.end(), present) &&
           std::any_of(kMixtureWeights.begin(), kMixtureWeights.end(), present);
}

std::optional<std::string> Dictionary(const std::filesystem::path& folder,
                                      const std::string& name) {
    std::error_code error;
    const std::filesystem::path preferred = folder / ("cmudict-" + name + ".dict");
    if (std::filesystem::is_regular_file(preferred, error)) return preferred.string();
    std::optional<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".dict") {
            // Directory order is unspecified, so the smallest path wins and the choice stays the
            // same from run to run.
            if (!found || entry.path().string() < *found) found = entry.path().string();
        }
    }
    return found;
}

}  // namespace

std::string LanguageModels::ModelFolder(const std::string& override) {
    if (!override.empty()) return override;
    const char* fromEnvironment = std::getenv("DRILLBOOK_SR_MODELDIR");
    // A variable that is set but empty counts as unset.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return DRILLBOOK_POCKETSPHINX_MODELDIR;
}

std::optional<std::string> LanguageModels::FolderName(const std::string& language) {
    const std::string name = Normalised(language);
    // Aliases come before the folder name check, which would refuse the blanks and brackets in
    // "english (us)". They also win over a real folder: "en-gb" gives "en-us" even where an
    // "en-gb" folder exists.
    for (const auto& [alias, folder] : kAliases) {
        if (name == alias) return std::string(folder);
    }
    if (!PlainFolderName(name)) return std::nullopt;
    return name;
}

std::optional<LanguageModels::Location> LanguageModels::Find(const std::string& modelFolder,
                                                             const std::string& language) {
    const std::optional<std::string> name = FolderName(language);
    if (!name) return std::nullopt;
    const std::filesystem::path folder = std::filesystem::path(modelFolder) / *name;
    // The name occurs twice in the path: "en-us" is looked for in `modelFolder`/en-us/en-us.
    if (!AcousticModel(folder / *name)) return std::nullopt;
    std::optional<std::string> dictionary = Dictionary(folder, *name);
    if (!dictionary) return std::nullopt;
    return Location{(folder / *name).string(), std::move(*dictionary)};
}

}  // namespace drillbook::platform
