#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/FakeBase.h"
#include "tool/ToolManager.h"

namespace drillbook::fakes {

// The host's manager, logged as "Mgr". It hands out the settings, Rules and folders that a
// test gives it (a null collection stands for "the host has none") and records what the tool
// tells it. Every operation can be made to fail with FailOn.
class FakeToolManager : public ToolManager, public FakeBase {
  public:
    struct Resource {
        std::string name;
        std::int32_t action;
        std::optional<std::string> resource;
        bool operator==(const Resource&) const = default;
    };
    using Notice = std::pair<std::int32_t, std::string>;

    explicit FakeToolManager(CallLog& log) : FakeBase(log, "Mgr") {}

    void ToolShutDown(IToolTalk* tool) override;
    void ReportError(IToolTalk* tool, std::int32_t code, const std::string& message) override;
    void ResourceCommand(const std::string& name, std::int32_t action,
                         const std::optional<std::string>& resource) override;
    std::shared_ptr<const SettingsCollection> GetSettings(IToolTalk* tool) override;
    std::shared_ptr<const RulesCollection> GetRules(IToolTalk* tool) override;
    void NavigateTo(IToolTalk* tool, const std::string& name) override;
    void ToolbarCommand(IToolTalk* tool, const std::string& name) override;
    std::string GetPicturePath(IToolTalk* tool) override;
    std::string GetAudioPath(IToolTalk* tool) override;
    std::string GetScriptPath(IToolTalk* tool) override;
    std::string GetSpeechPath(IToolTalk* tool) override;
    std::string GetToolFolder(const std::string& toolId, const std::string& kind) override;

    // What the manager hands out.
    std::shared_ptr<SettingsCollection> settings = std::make_shared<SettingsCollection>();
    std::shared_ptr<RulesCollection> rules = std::make_shared<RulesCollection>();
    std::string picturePath = "/lesson/pictures/";
    std::string audioPath = "/lesson/audio/";
    std::string scriptPath = "/lesson/scripts/";
    std::string speechPath = "/lesson/speech/";
    std::map<std::string, std::string> toolFolders{{"Anim", "/lesson/anim/"},
                                                   {"Temp", "/tmp/drillbook/"}};

    // What the tool told it, in order.
    std::vector<Notice> errors;
    std::vector<Resource> resources;
    std::vector<std::string> navigations;
    std::vector<std::string> toolbarCommands;
    int shutdowns = 0;
    int settingsRequests = 0;
    int rulesRequests = 0;
    // The tool argument of every call that takes one.
    std::vector<IToolTalk*> callers;

  private:
    void Caller(IToolTalk* tool) { callers.push_back(tool); }
};

}  // namespace drillbook::fakes
