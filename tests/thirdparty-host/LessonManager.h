#pragma once

#include <drillbook/tool/ToolManager.h>

#include <filesystem>
#include <functional>
#include <string>

// The manager of one tool on one lesson folder. It writes every call the tool makes on it to
// standard output, one line each, and hands the tool's navigation to the window.
class LessonManager : public drillbook::ToolManager {
  public:
    using Navigate = std::function<void(const std::string& name)>;

    LessonManager(std::filesystem::path lesson, Navigate navigate);

    void ToolShutDown(drillbook::IToolTalk* tool) override;
    void ReportError(drillbook::IToolTalk* tool, std::int32_t code,
                     const std::string& message) override;
    void ResourceCommand(const std::string& name, std::int32_t action,
                         const std::optional<std::string>& resource) override;
    std::shared_ptr<const drillbook::SettingsCollection> GetSettings(
        drillbook::IToolTalk* tool) override;
    std::shared_ptr<const drillbook::RulesCollection> GetRules(drillbook::IToolTalk* tool) override;
    void NavigateTo(drillbook::IToolTalk* tool, const std::string& name) override;
    void ToolbarCommand(drillbook::IToolTalk* tool, const std::string& name) override;
    std::string GetPicturePath(drillbook::IToolTalk* tool) override;
    std::string GetAudioPath(drillbook::IToolTalk* tool) override;
    std::string GetScriptPath(drillbook::IToolTalk* tool) override;
    std::string GetSpeechPath(drillbook::IToolTalk* tool) override;
    std::string GetToolFolder(const std::string& toolId, const std::string& kind) override;

  private:
    std::string SubFolder(const char* name) const;
    // The lesson's file `name`; throws when it cannot be read.
    std::string ReadLessonFile(const char* name) const;

    std::filesystem::path lesson_;
    Navigate navigate_;
};
