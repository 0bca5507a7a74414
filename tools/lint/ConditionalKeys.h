#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ConfigurationDryRun.h"

namespace drillbook::lint {

// Keys the tool reads only when another key is set ("btnSet4.tooltip" only with
// "btnSet4.picture", "label(2).caption" only after "label(1).caption"). Found by running the
// configuration again with every key it looks up but the lesson leaves empty set, round after
// round, until no new key is looked up.
class ConditionalKeys {
  public:
    ConditionalKeys(const SettingsCollection& settings, const LessonFolders& folders);

    // Every key the tool reads once the lesson's empty keys are set.
    const std::vector<std::string>& KeysRead() const { return keysRead_; }
    // The key left empty in the lesson without which `key` is not read, or nothing when
    // setting the empty keys does not make the tool read `key`.
    std::optional<std::string> ConditionOf(const std::string& key) const;
    // The key left empty in the lesson without which `holds` fails, when it holds once the
    // empty keys are set: the condition of a value that has an effect only then.
    std::optional<std::string> ConditionFor(
        const std::function<bool(const SettingsCollection&)>& holds) const;

  private:
    const LessonFolders& folders_;
    SettingsCollection filled_;
    std::vector<std::string> added_;
    std::vector<std::string> keysRead_;  // by the run on the filled settings
    std::set<std::string, CaseInsensitiveLess> readSet_;
};

}  // namespace drillbook::lint
