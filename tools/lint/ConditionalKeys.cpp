#include "ConditionalKeys.h"

#include <algorithm>

namespace drillbook::lint {
namespace {

// Numbered keys grow by one index a round ("label(3).caption" is read once "label(2).caption"
// is set); a few rounds reach every key a lesson plausibly sets out of order.
constexpr int kRounds = 6;
// Reads as a number, a yes/no value, a file name (every file exists in a dry run) and a
// caption (two characters, both dropped).
constexpr const char* kFilledValue = "10";

bool Reads(const DryRun& run, const std::string& key) {
    const CaseInsensitiveLess less;
    return std::any_of(run.keysRead.begin(), run.keysRead.end(), [&](const std::string& read) {
        return !less(read, key) && !less(key, read);
    });
}

}  // namespace

ConditionalKeys::ConditionalKeys(const SettingsCollection& settings, const LessonFolders& folders)
    : folders_(folders), filled_(settings) {
    for (int round = 0; round <= kRounds; ++round) {
        const DryRun run = RunConfiguration(filled_, folders_);
        keysRead_ = run.keysRead;
        bool grew = false;
        for (const std::string& key : run.keysRead) {
            if (round == kRounds || !filled_.Item(key).value_or(std::string()).empty()) continue;
            filled_.Set(key, kFilledValue);
            added_.push_back(key);
            grew = true;
        }
        if (!grew) break;
    }
    readSet_.insert(keysRead_.begin(), keysRead_.end());
}

std::optional<std::string> ConditionalKeys::ConditionOf(const std::string& key) const {
    // A key the filled settings do not make the tool read has no condition: known without a
    // run, which matters for a file of a million unknown keys.
    if (!readSet_.contains(key)) return std::nullopt;
    return ConditionFor([&](const SettingsCollection& settings) {
        return Reads(RunConfiguration(settings, folders_), key);
    });
}

std::optional<std::string> ConditionalKeys::ConditionFor(
    const std::function<bool(const SettingsCollection&)>& holds) const {
    if (!holds(filled_)) return std::nullopt;
    for (const std::string& condition : added_) {
        SettingsCollection without = filled_;
        without.Set(condition, std::string());
        if (!holds(without)) return condition;
    }
    return std::nullopt;
}

}  // namespace drillbook::lint
