#include "SettingsCheck.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>

#include <drillbook/lessonfolder/LessonTitle.h>

#include "ColourText.h"
#include "ConditionalKeys.h"
#include "FileCheck.h"
#include "NearestKey.h"
#include "config/ConfigurationSteps.h"
#include "config/Conversions.h"
#include "platform/qt/WindowBounds.h"
#include "support/Errors.h"
#include "support/Utf8.h"

namespace drillbook::lint {
namespace {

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

bool Converts(const std::string& value) {
    for (auto conversion :
         {+[](std::string_view v) { RealNumber(v); }, +[](std::string_view v) { YesNo(v); }}) {
        try {
            conversion(value);
            return true;
        } catch (const Failure&) {
        }
    }
    return false;
}

bool SameKey(const std::string& a, const std::string& b) {
    const CaseInsensitiveLess less;
    return !less(a, b) && !less(b, a);
}

// "rightcolor" of "btnAnswer(0).rightcolor".
std::string PropertyOf(const std::string& key) {
    const std::size_t dot = key.rfind('.');
    return dot == std::string::npos ? key : key.substr(dot + 1);
}

// The tool shows set buttons 1 to 3 at every start by the script's "totalset", whatever the
// settings made of them.
bool IsShownByTotalSet(const std::string& key) {
    for (const char* decided : {"btnSet1.visible", "btnSet2.visible", "btnSet3.visible"}) {
        if (SameKey(key, decided)) return true;
    }
    return false;
}

// What the tool does with the value of each key, learnt by changing one value at a time.
class ValueEffects {
  public:
    ValueEffects(const SettingsCollection& settings, const LessonFolders& folders)
        : settings_(settings), folders_(folders) {}

    bool HasEffect(const SettingsCollection& settings, const std::string& key) const {
        return HasEffectFrom(settings, key, FreshModule()) ||
               HasEffectFrom(settings, key, contrasting_);
    }
    bool HasEffect(const std::string& key) const { return HasEffect(settings_, key); }

    // The key read after `key` that makes its value count for nothing. A later key of the
    // same property that has an effect ("rightcolor" of the last answer button) is taken
    // first; otherwise a later key without which the value of `key` has an effect.
    std::optional<std::string> DecidingKey(const std::string& key,
                                           const std::vector<std::string>& keysRead) const {
        auto at = std::find_if(keysRead.begin(), keysRead.end(),
                               [&](const std::string& read) { return SameKey(read, key); });
        const std::vector<std::string> later(at == keysRead.end() ? at : at + 1, keysRead.end());
        const auto isSet = [&](const std::string& other) {
            return !settings_.Item(other).value_or(std::string()).empty();
        };
        for (const std::string& other : later) {
            if (isSet(other) && SameKey(PropertyOf(other), PropertyOf(key)) && HasEffect(other)) {
                return other;
            }
        }
        for (const std::string& other : later) {
            if (!isSet(other)) continue;
            SettingsCollection without = settings_;
            without.Set(other, std::string());
            if (HasEffect(without, key)) return other;
        }
        return std::nullopt;
    }

    // A colour is read from rgb(r,g,b) text, which no number or yes/no conversion takes;
    // the first four characters are never looked at, and two colours read differently.
    // A key that reads colour text as it reads text that no conversion takes (the first value
    // HasEffect tried) is no colour key: number and yes/no keys are told in one run, text
    // keys in two.
    bool IsColour(const std::string& key) const {
        const auto trace = [&](const char* value) {
            return RunConfiguration(settings_, folders_, FreshModule(), {{key, value}}).trace;
        };
        const std::string colour = trace("rgb(1,2,3)");
        if (unconvertibleKey_ == key && colour == unconvertibleTrace_) return false;
        return trace("bbbb1,2,3)") == colour && trace("rgb(3,2,1)") != colour;
    }

  private:
    bool HasEffectFrom(const SettingsCollection& settings, const std::string& key,
                       const modDrillbook& start) const {
        const std::string baseline = Baseline(settings, start);
        for (const char* other : kUnconvertible) {
            std::string trace = RunConfiguration(settings, folders_, start, {{key, other}}).trace;
            const bool changes = trace != baseline;
            if (other == kUnconvertible[0] && &settings == &settings_ && &start == &FreshModule()) {
                unconvertibleKey_ = key;
                unconvertibleTrace_ = std::move(trace);
            }
            if (changes) return true;
        }
        return false;
    }

    // The trace of `settings` run from `start`. Every key's check compares with the checked
    // settings' own two runs, which are made once.
    std::string Baseline(const SettingsCollection& settings, const modDrillbook& start) const {
        if (&settings != &settings_) return RunConfiguration(settings, folders_, start).trace;
        std::optional<std::string>& kept =
            &start == &contrasting_ ? contrastingTrace_ : freshTrace_;
        if (!kept) kept = RunConfiguration(settings, folders_, start).trace;
        return *kept;
    }

    const SettingsCollection& settings_;
    const LessonFolders& folders_;
    const modDrillbook contrasting_ = Contrasting();
    mutable std::optional<std::string> freshTrace_;
    mutable std::optional<std::string> contrastingTrace_;
    // The trace of the checked settings with the last key HasEffect tried set to the first
    // unconvertible text, from a fresh start.
    mutable std::string unconvertibleKey_;
    mutable std::string unconvertibleTrace_;
};

// The tool drops a caption's first and last characters (meant for its quotes).
bool IsCaptionOf(const modDrillbook& module, const std::string& value) {
    if (CodePointCount(value) < 2) return false;
    const std::string shown = DropFirstAndLast(value);
    return std::any_of(module.gLabels.begin(), module.gLabels.end(),
                       [&](const LabelRecord& label) { return label.Caption == shown; });
}

bool IsQuoted(const std::string& value) {
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front();
}

// The settings key a required-file notice stands for.
std::string RequiredKeyOf(const std::string& message) {
    if (message == "Toolbar script file") return "toolbar";
    if (message == "Nav script file") return "nav";
    return {};
}

std::string NoticeText(std::int32_t code, const std::string& message) {
    if (code == kMissingFile) {
        const std::string key = RequiredKeyOf(message);
        if (!key.empty()) {
            return "\"" + key + "\" is missing or empty: it names the " +
                   (key == "nav" ? "navigation panel" : "toolbar") +
                   "'s panel script in scripts/, without which the tool does not start";
        }
        return "the tool finds no file \"" + message + "\"";
    }
    if (code == 0) {
        return message.empty() ? "the tool cannot load these settings and does not start"
                               : "the tool stops loading these settings at its \"" + message +
                                     "\" step and does not start";
    }
    return "the tool reports \"" + message + "\" while it loads these settings";
}

}  // namespace

void CheckSettings(const host::SettingsFileContents& file, const LessonFolders& folders,
                   const DryRun& run, const std::string& fileName, const std::string& lessonFolder,
                   std::vector<Diagnostic>& found) {
    const SettingsCollection& settings = *file.settings;
    auto lineOf = [&](const std::string& key) {
        const auto it = file.keyLines.find(key);
        return it == file.keyLines.end() ? 0 : it->second;
    };

    // A step that fails after a required key's notice says nothing more than that notice.
    bool explained = false;
    for (const auto& [code, message] : run.notices) {
        if (code == 0 && explained) continue;
        explained = explained || code == kMissingFile;
        const std::string key = code == kMissingFile ? RequiredKeyOf(message) : std::string();
        found.push_back(
            {fileName, key.empty() ? 0 : lineOf(key), Severity::Error, NoticeText(code, message)});
    }

    // The checks below run the configuration again and again, each time on a changed copy of
    // the settings: they run on the keys the tool can read (with every conditional key set),
    // which give the same runs, so that a file of a million unknown keys is not copied each
    // time.
    SettingsCollection readable;
    if (run.loaded) {
        const auto only = [&](const std::set<std::string, CaseInsensitiveLess>& keys) {
            SettingsCollection subset;
            for (const std::string& key : keys) {
                if (const auto value = settings.Item(key)) subset.Set(key, *value);
            }
            return subset;
        };
        std::set<std::string, CaseInsensitiveLess> mayRead(run.keysRead.begin(),
                                                           run.keysRead.end());
        const ConditionalKeys everyKey(only(mayRead), folders);
        mayRead.insert(everyKey.KeysRead().begin(), everyKey.KeysRead().end());
        readable = only(mayRead);
    }
    const SettingsCollection& tried = run.loaded ? readable : settings;
    // Made when first needed: it runs the configuration a few rounds over.
    std::optional<ConditionalKeys> conditional;
    if (!run.loaded) {
        found.push_back({fileName, 0, Severity::Warning,
                         "the configuration stops early, so unknown keys are not checked"});
    } else {
        std::set<std::string, CaseInsensitiveLess> known(run.keysRead.begin(), run.keysRead.end());
        // The hosts' choosers read the lesson's title; the tool does not.
        known.emplace(host::kLessonTitleKey);
        // Suggestions are for typing errors: past this many unknown keys the file is of
        // another kind, and each search would cost time in proportion to the keys the tool
        // reads.
        constexpr int kMaxSuggestions = 1000;
        int unknown = 0;
        for (const auto& [key, line] : file.keyLines) {
            if (known.contains(key)) continue;
            if (!conditional) conditional.emplace(tried, folders);
            std::string message;
            if (auto condition = conditional->ConditionOf(key)) {
                message = "key \"" + key + "\" has no effect: the tool reads it only when \"" +
                          *condition + "\" is set, and it is not";
            } else {
                message = "unknown key \"" + key + "\"";
                if (auto nearest = ++unknown <= kMaxSuggestions
                                       ? NearestKey(key, conditional->KeysRead())
                                       : std::nullopt) {
                    message += "; did you mean \"" + *nearest + "\"?";
                }
            }
            found.push_back({fileName, line, Severity::Warning, message});
        }
    }

    const ValueEffects effects(tried, folders);
    // The key left empty without which `key`'s value has no effect ("btnNext.left" without
    // "btnNext.picture"); only when the configuration loads, as it must for the condition.
    const auto UseCondition = [&](const std::string& key) -> std::optional<std::string> {
        if (!run.loaded) return std::nullopt;
        if (!conditional) conditional.emplace(tried, folders);
        return conditional->ConditionFor(
            [&](const SettingsCollection& filled) { return effects.HasEffect(filled, key); });
    };
    for (const std::string& key : run.keysRead) {
        const std::string value = settings.Item(key).value_or(std::string());
        if (value.empty()) continue;
        const auto report = [&](const std::string& message) {
            found.push_back({fileName, lineOf(key), Severity::Warning, message});
        };
        const std::string quoted = "value \"" + value + "\" of \"" + key + "\"";
        if (IsShownByTotalSet(key)) {
            report("\"" + key +
                   "\" has no effect: rules.txt's \"totalset\" decides whether set buttons 1 to "
                   "3 show");
            continue;
        }
        if (!effects.HasEffect(key)) {
            if (auto decider = effects.DecidingKey(key, run.keysRead)) {
                report(quoted + " has no effect: \"" + *decider + "\" (line " +
                       std::to_string(lineOf(*decider)) + ") decides instead");
            } else if (!Converts(value)) {
                report(quoted +
                       " has no effect: it is not a number or yes/no value the tool can read, so "
                       "the key counts as not set");
            } else if (auto condition = UseCondition(key)) {
                report(quoted + " has no effect: the tool uses it only when \"" + *condition +
                       "\" is set, and it is not");
            } else {
                report(quoted + " has no effect: it is what the tool does without the key");
            }
            continue;
        }
        const std::optional<std::string> colourProblem = ColourProblem(value);
        const bool losesQuotes = !IsQuoted(value) && IsCaptionOf(run.module, value);
        // Whether the key is a colour takes four runs: it is asked only when it decides a
        // finding.
        if ((colourProblem || losesQuotes) && effects.IsColour(key)) {
            if (colourProblem) report("colour " + quoted + " " + *colourProblem);
        } else if (losesQuotes) {
            report("caption " + quoted +
                   " loses its first and last characters (the screen shows \"" +
                   DropFirstAndLast(value) + "\"): write it in quotes");
        }
    }

    for (const char* key : {"WIDTH", "HEIGHT"}) {
        const std::optional<std::string> value = settings.Item(key);
        if (!value) continue;
        try {
            const float pixels = RealNumber(*value);
            if (pixels >= platform::kMinWindowPixels && pixels <= platform::kMaxWindowPixels) {
                continue;
            }
        } catch (const std::exception&) {
            continue;  // no number: the window keeps its designed size
        }
        found.push_back({fileName, lineOf(key), Severity::Warning,
                         std::string(key) + " " + *value +
                             " is outside the window sizes the tool " + "uses (" +
                             std::to_string(platform::kMinWindowPixels) + " to " +
                             std::to_string(platform::kMaxWindowPixels) +
                             " pixels); the window is cut to them"});
    }

    // A file is often tested for existence before it is loaded: one finding per file.
    std::map<std::string, FileUse> files;
    for (const FileUse& use : run.files) {
        FileUse& merged = files.try_emplace(use.path, use).first->second;
        merged.picture = merged.picture || use.picture;
        if (merged.key.empty()) merged.key = use.key;
    }
    for (const auto& [path, use] : files) {
        const std::string file = InLesson(path, lessonFolder);
        const auto problem = use.picture ? CheckPicture(file) : CheckReadable(file);
        if (!problem) continue;
        found.push_back({fileName, use.key.empty() ? 0 : lineOf(use.key), Severity::Error,
                         Relative(path, lessonFolder) + ": " + *problem});
    }
}

}  // namespace drillbook::lint
