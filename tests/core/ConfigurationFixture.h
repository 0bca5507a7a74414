#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "CallLogMatchers.h"
#include "config/ConfigurationContext.h"
#include "config/modDrillbook.h"
#include "fakes/FakeControlFactory.h"
#include "fakes/FakeToolManager.h"
#include "screen/frmDrillbook.h"
#include "tool/SettingsCollection.h"

namespace drillbook::testing {

// The configuration blocks on test doubles: a fresh module state whose folders are those of
// the manager, an exercise window in its designed layout (pixels at 15 twips per pixel), the
// manager's settings collection to fill, and the three toolbar resource fields.
class ConfigurationFixture : public ::testing::Test {
  protected:
    ConfigurationFixture();

    void Set(const std::string& key, const std::string& value) { settings.Set(key, value); }
    // Replaces the settings by `keys` alone and clears the log.
    void UseOnly(const std::vector<std::pair<std::string, std::string>>& keys);
    ConfigurationContext Context();
    // A picture of w x h pixels whose pixel (x, y) is 0xFF000000 + 1000 * y + x, loadable from
    // `path`.
    PicturePtr AddPicture(const std::string& path, int w, int h);
    // The log entries since `mark` that start with `prefix`.
    std::vector<std::string> Since(std::size_t mark, const std::string& prefix) const {
        return log.StartingWith(prefix, mark);
    }

    modDrillbook module;
    fakes::FakeControlFactory fakes;
    fakes::CallLog& log = fakes.log;
    fakes::FakeWindowSystem& system = fakes.system;
    fakes::FakeToolManager manager{log};
    SettingsCollection& settings = *manager.settings;
    frmDrillbook form{module, fakes};
    std::string help, cultureTips, learningStrategies;
};

}  // namespace drillbook::testing
