#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <drillbook/tool/ToolManager.h>

namespace drillbook::host {

// A call the tool made on its manager, as the host shows it.
struct ManagerEvent {
    enum class Kind {
        ReportError,
        ResourceCommand,
        NavigateTo,
        ToolbarCommand,
        ToolShutDown,
        GetSettings,
        GetRules
    };
    Kind kind = Kind::ReportError;
    // ReportError: the code; ResourceCommand: the action.
    std::int32_t number = 0;
    // ReportError: the message; the others: the name.
    std::string text;
    std::optional<std::string> resource;
};

// The event as a line of the driver's transcript: "manager ReportError 5 \"Toolbar\"".
std::string DriverLine(const ManagerEvent& event);

// The host's manager over one lesson folder: settings from settings.ini, the Rules script from
// rules.txt, the lesson's media folders, and a private folder for recordings. Every call is
// passed to `onEvent` (for the status bar, the log and the driver); problems with the lesson's
// files go to `onNotice` as one line of text each.
class LessonManager : public ToolManager {
  public:
    using EventSink = std::function<void(const ManagerEvent& event)>;
    using NoticeSink = std::function<void(const std::string& notice)>;

    // `lessonFolder` must be an existing directory (see CanonicalLessonFolder).
    LessonManager(std::string lessonFolder, EventSink onEvent, NoticeSink onNotice);

    // The lesson folder as an absolute canonical path ending with "/"; std::runtime_error when
    // it is not a directory.
    static std::string CanonicalLessonFolder(const std::filesystem::path& folder);

    const std::string& LessonFolder() const { return folder_; }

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

  private:
    void Emit(ManagerEvent::Kind kind, std::int32_t number, std::string text,
              std::optional<std::string> resource = std::nullopt);
    // The file's bytes; nullopt (with a notice) when it cannot be read.
    std::optional<std::string> ReadLessonFile(const std::string& name);

    std::string folder_;
    EventSink onEvent_;
    NoticeSink onNotice_;
};

}  // namespace drillbook::host
