/*
 * Satisfies the manager interface with empty bodies and empty results, keeping nothing but a count
 * of reported errors. The tool pointer is ignored throughout, so a caller may pass null for it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tool/ToolManager.h"

namespace drillbook::fuzz {

// A manager that accepts every call and hands out nothing, for parsers that only report to it.
class NullToolManager : public ToolManager {
  public:
    void ToolShutDown(IToolTalk*) override {}
    // The code and text are dropped; the Rules fuzz target only needs to know that a failed parse
    // reported something.
    void ReportError(IToolTalk*, std::int32_t, const std::string&) override { ++notices; }
    void ResourceCommand(const std::string&, std::int32_t,
                         const std::optional<std::string>&) override {}
    // Null rather than an empty collection, so code that reads settings through this manager must
    // test the pointer first.
    std::shared_ptr<const SettingsCollection> GetSettings(IToolTalk*) override { return nullptr; }
    std::shared_ptr<const RulesCollection> GetRules(IToolTalk*) override { return nullptr; }
    void NavigateTo(IToolTalk*, const std::string&) override {}
    void ToolbarCommand(IToolTalk*, const std::string&) override {}
    std::string GetPicturePath(IToolTalk*) override { return {}; }
    std::string GetAudioPath(IToolTalk*) override { return {}; }
    std::string GetScriptPath(IToolTalk*) override { return {}; }
    std::string GetSpeechPath(IToolTalk*) override { return {}; }
    std::string GetToolFolder(const std::string&, const std::string&) override { return {}; }

    // Counts up and is not reset, so each input needs a fresh manager.
    int notices = 0;
};

}  // namespace drillbook::fuzz
