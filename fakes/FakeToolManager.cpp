/*
 * Answers the tool's requests from fields a test can change, and keeps what the tool reports in
 * lists and counters that the test reads afterwards. Where a call takes the tool, its pointer is
 * stored first, then the call goes through Call, and only then does a list or counter change. If
 * Call throws, the caller is therefore already recorded but the request is not.
 */
#include "fakes/FakeToolManager.h"

namespace drillbook::fakes {

void FakeToolManager::ToolShutDown(IToolTalk* tool) {
    Caller(tool);
    Call("ToolShutDown");
    ++shutdowns;
}

void FakeToolManager::ReportError(IToolTalk* tool, std::int32_t code, const std::string& message) {
    Caller(tool);
    Call("ReportError", code, message);
    errors.emplace_back(code, message);
}

void FakeToolManager::ResourceCommand(const std::string& name, std::int32_t action,
                                      const std::optional<std::string>& resource) {
    if (resource) {
        Call("ResourceCommand", name, action, *resource);
    } else {
        Call("ResourceCommand", name, action, "<none>");
    }
    resources.push_back(Resource{name, action, resource});
}

std::shared_ptr<const SettingsCollection> FakeToolManager::GetSettings(IToolTalk* tool) {
    Caller(tool);
    Call("GetSettings");
    ++settingsRequests;
    // Shares the test's own collection rather than a copy, so later edits by the test show through
    // the pointer already handed out.
    return settings;
}

std::shared_ptr<const RulesCollection> FakeToolManager::GetRules(IToolTalk* tool) {
    Caller(tool);
    Call("GetRules");
    ++rulesRequests;
    return rules;
}

void FakeToolManager::NavigateTo(IToolTalk* tool, const std::string& name) {
    Caller(tool);
    Call("NavigateTo", name);
    navigations.push_back(name);
}

void FakeToolManager::ToolbarCommand(IToolTalk* tool, const std::string& name) {
    Caller(tool);
    Call("ToolbarCommand", name);
    toolbarCommands.push_back(name);
}

std::string FakeToolManager::GetPicturePath(IToolTalk* tool) {
    Caller(tool);
    Call("GetPicturePath");
    return picturePath;
}

std::string FakeToolManager::GetAudioPath(IToolTalk* tool) {
    Caller(tool);
    Call("GetAudioPath");
    return audioPath;
}

std::string FakeToolManager::GetScriptPath(IToolTalk* tool) {
    Caller(tool);
    Call("GetScriptPath");
    return scriptPath;
}

std::string FakeToolManager::GetSpeechPath(IToolTalk* tool) {
    Caller(tool);
    Call("GetSpeechPath");
    return speechPath;
}

std::string FakeToolManager::GetToolFolder(const std::string& toolId, const std::string& kind) {
    Call("GetToolFolder", toolId, kind);
    // The kind alone selects the folder. By default "Anim" gives "/lesson/anim/", while an
    // unlisted kind gives an empty string and adds no entry.
    auto it = toolFolders.find(kind);
    return it == toolFolders.end() ? std::string() : it->second;
}

}  // namespace drillbook::fakes
