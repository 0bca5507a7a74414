/*
 * Puts the test doubles into the state each configuration test starts from and hands that state to
 * the blocks under test. The constructor copies the manager's folders into the module and empties
 * the log, and Context() then bundles references to the same objects, so a test reads results
 * straight from the fixture's members.
 */
#include "ConfigurationFixture.h"

#include <memory>

namespace drillbook::testing {

ConfigurationFixture::ConfigurationFixture() {
    module.gPicturePath = manager.picturePath;
    module.gScriptPath = manager.scriptPath;
    module.gAudioPath = manager.audioPath;
    module.gSpeechPath = manager.speechPath;
    module.gAnimPath = manager.toolFolders["Anim"];
    // Called before the log is cleared, so that nothing it logs reaches a test's expectations.
    form.Controls();
    log.Clear();
}

ConfigurationContext ConfigurationFixture::Context() {
    return ConfigurationContext{module,
                                manager,
                                nullptr,
                                "drill-1",
                                form.Controls(),
                                system,
                                ToolbarResources{help, cultureTips, learningStrategies}};
}

void ConfigurationFixture::UseOnly(const std::vector<std::pair<std::string, std::string>>& keys) {
    settings = SettingsCollection();
    for (const auto& [key, value] : keys) Set(key, value);
    log.Clear();
}

PicturePtr ConfigurationFixture::AddPicture(const std::string& path, int w, int h) {
    auto picture = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Values are distinct while w is at most 1000: pixel (2, 1) is 0xFF000000 + 1002.
            picture->SetPixel(x, y, 0xFF000000u + static_cast<std::uint32_t>(1000 * y + x));
        }
    }
    system.AddPicture(path, picture);
    return picture;
}

}  // namespace drillbook::testing
