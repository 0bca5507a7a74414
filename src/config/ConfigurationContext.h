#pragma once

#include <cstdint>
#include <string>

#include "config/modDrillbook.h"
#include "screen/FormControls.h"
#include "screen/controls/WindowSystem.h"
#include "tool/IToolTalk.h"
#include "tool/ToolManager.h"

namespace drillbook {

// The resource strings of the three toolbar resource buttons, fields of the tool object that
// the toolbar block writes.
struct ToolbarResources {
    std::string& help;
    std::string& cultureTips;
    std::string& learningStrategies;
};

// Everything the configuration loading works on: the module state, the manager and the tool
// object that every manager call names, the exercise window's controls and the window system.
struct ConfigurationContext {
    modDrillbook& module;
    ToolManager& manager;
    IToolTalk* tool;
    std::string toolId;
    FormControls& controls;
    WindowSystem& system;
    ToolbarResources resources;

    void Report(std::int32_t code, const std::string& message) const {
        manager.ReportError(tool, code, message);
    }
};

}  // namespace drillbook
