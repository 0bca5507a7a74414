#include "SettingsCheck.h"

#include <map>
#include <set>

#include "FileCheck.h"
#include "NearestKey.h"

namespace drillbook::lint {
namespace {

// "<file>:<line>: warning: <message>" as the host's reader writes it.
Diagnostic FromReaderWarning(const std::string& text, const std::string& fileName) {
    const std::string marker = ": warning: ";
    const std::size_t at = text.find(marker);
    const std::size_t colon = text.rfind(':', at == std::string::npos ? 0 : at - 1);
    int line = 0;
    if (at != std::string::npos && colon != std::string::npos && colon < at) {
        line = std::stoi(text.substr(colon + 1, at - colon - 1));
    }
    const std::string message = at == std::string::npos ? text : text.substr(at + marker.size());
    return {fileName, line, Severity::Warning, message};
}

// A module state unlike the default one in every field a setting can write, so that a value
// equal to a default still shows an effect in one of the two runs.
modDrillbook Contrasting() {
    modDrillbook m;
    const std::string odd = "\x01";
    m.gInitPic = m.gSrLang = m.gSrVocabFile = m.gRightWav = m.gWrongWav = m.gNotUnderstoodWav =
        m.gPromptTextInit = m.gPromptTextEnd = odd;
    m.gSrMode = true;
    m.gMaxAudFeedback = -12345;
    m.gAnswerRightColor = 0x7F7F7F7F;
    return m;
}

// Texts that no whole, real or yes/no conversion accepts, and that read as different colours
// and font numbers: a value whose runs match all of them had no effect of its own.
const char* const kUnconvertible[] = {"\x01", "rgb(7,7,7)", "courier"};

bool HasEffect(const SettingsCollection& settings, const std::string& key,
               const LessonFolders& folders, const std::string& baselineTrace,
               const modDrillbook& start) {
    for (const char* other : kUnconvertible) {
        SettingsCollection changed = settings;
        changed.Set(key, other);
        if (RunConfiguration(changed, folders, start).trace != baselineTrace) return true;
    }
    return false;
}

std::string Relative(const std::string& path, const std::string& folder) {
    return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

}  // namespace

std::vector<Diagnostic> CheckSettings(const host::SettingsFileContents& file,
                                      const LessonFolders& folders, const DryRun& run,
                                      const std::string& fileName,
                                      const std::string& lessonFolder) {
    std::vector<Diagnostic> found;
    const SettingsCollection& settings = *file.settings;
    auto lineOf = [&](const std::string& key) {
        const auto it = file.keyLines.find(key);
        return it == file.keyLines.end() ? 0 : it->second;
    };

    for (const std::string& warning : file.warnings) {
        found.push_back(FromReaderWarning(warning, fileName));
    }
    for (const auto& [code, message] : run.notices) {
        found.push_back({fileName, 0, Severity::Error,
                         "the tool reports (" + std::to_string(code) + ", \"" + message +
                             "\") while it loads these settings"});
    }

    if (!run.loaded) {
        found.push_back({fileName, 0, Severity::Warning,
                         "the configuration stops early, so unknown keys are not checked"});
    } else {
        const std::set<std::string, CaseInsensitiveLess> known(run.keysRead.begin(),
                                                               run.keysRead.end());
        for (const auto& [key, line] : file.keyLines) {
            if (known.contains(key)) continue;
            std::string message = "unknown key \"" + key + "\"";
            if (auto nearest = NearestKey(key, run.keysRead)) {
                message += "; did you mean \"" + *nearest + "\"?";
            }
            found.push_back({fileName, line, Severity::Warning, message});
        }
    }

    const modDrillbook contrasting = Contrasting();
    const std::string contrastingTrace = RunConfiguration(settings, folders, contrasting).trace;
    for (const std::string& key : run.keysRead) {
        const std::string value = settings.Item(key).value_or(std::string());
        if (value.empty()) continue;
        if (HasEffect(settings, key, folders, run.trace, modDrillbook()) ||
            HasEffect(settings, key, folders, contrastingTrace, contrasting)) {
            continue;
        }
        found.push_back(
            {fileName, lineOf(key), Severity::Warning,
             "value \"" + value + "\" of \"" + key +
                 "\" has no effect: it does not convert, or a later setting decides instead"});
    }

    // A file is often tested for existence before it is loaded: one finding per file.
    std::map<std::string, FileUse> files;
    for (const FileUse& use : run.files) {
        FileUse& merged = files.try_emplace(use.path, use).first->second;
        merged.picture = merged.picture || use.picture;
        if (merged.key.empty()) merged.key = use.key;
    }
    for (const auto& [path, use] : files) {
        const auto problem = use.picture ? CheckPicture(path) : CheckReadable(path);
        if (!problem) continue;
        found.push_back({fileName, use.key.empty() ? 0 : lineOf(use.key), Severity::Error,
                         Relative(path, lessonFolder) + ": " + *problem});
    }
    return found;
}

}  // namespace drillbook::lint
