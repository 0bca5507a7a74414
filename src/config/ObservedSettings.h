#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tool/SettingsCollection.h"

namespace drillbook {

// A copy of a settings collection that tells `observer` every key looked up in it, found or
// not: a dry run of the configuration learns from it which keys the tool reads.
class ObservedSettings : public SettingsCollection {
  public:
    using Observer = std::function<void(std::string_view key)>;

    ObservedSettings(const SettingsCollection& settings, Observer observer)
        : SettingsCollection(settings), observer_(std::move(observer)) {}

    std::optional<std::string> Item(std::string_view key) const override {
        if (observer_) observer_(key);
        return SettingsCollection::Item(key);
    }

  private:
    Observer observer_;
};

}  // namespace drillbook
