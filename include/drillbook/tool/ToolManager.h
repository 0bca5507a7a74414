#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <drillbook/tool/RulesCollection.h>
#include <drillbook/tool/SettingsCollection.h>

namespace drillbook {

class IToolTalk;

// The actions of ResourceCommand.
namespace ResourceAction {
inline constexpr std::int32_t Close = 0;
inline constexpr std::int32_t Update = 1;
inline constexpr std::int32_t Open = 2;
}  // namespace ResourceAction

// The host's manager, as the tool calls it. `tool` is always the calling tool object.
// A call that fails throws; the tool counts it as a failure of the operation that made it.
class ToolManager {
  public:
    virtual ~ToolManager() = default;

    virtual void ToolShutDown(IToolTalk* tool) = 0;
    virtual void ReportError(IToolTalk* tool, std::int32_t code, const std::string& message) = 0;
    // action: 0 close, 1 update, 2 open the named resource button's resource.
    virtual void ResourceCommand(const std::string& name, std::int32_t action,
                                 const std::optional<std::string>& resource) = 0;
    // The settings collection; nullptr when the host has none.
    virtual std::shared_ptr<const SettingsCollection> GetSettings(IToolTalk* tool) = 0;
    // The Rules script; nullptr when the host has none.
    virtual std::shared_ptr<const RulesCollection> GetRules(IToolTalk* tool) = 0;
    virtual void NavigateTo(IToolTalk* tool, const std::string& name) = 0;
    virtual void ToolbarCommand(IToolTalk* tool, const std::string& name) = 0;
    // Folders end with their path separator.
    virtual std::string GetPicturePath(IToolTalk* tool) = 0;
    virtual std::string GetAudioPath(IToolTalk* tool) = 0;
    virtual std::string GetScriptPath(IToolTalk* tool) = 0;
    virtual std::string GetSpeechPath(IToolTalk* tool) = 0;
    // kind: "Anim" or "Temp".
    virtual std::string GetToolFolder(const std::string& toolId, const std::string& kind) = 0;
};

}  // namespace drillbook
