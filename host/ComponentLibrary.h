#pragma once

#include <functional>
#include <memory>
#include <string>

#include "DrillbookComponent.h"

namespace drillbook::host {

// libdrillbook.so loaded with dlopen, and the tool objects it creates. The library stays
// mapped until the process ends: Qt keeps pointers into it (meta-objects, deferred
// deletions) beyond the last tool object.
class ComponentLibrary {
  public:
    using ToolPtr = std::unique_ptr<IToolTalk, std::function<void(IToolTalk*)>>;
    using EventSink = void (*)(const char* line, void* context);

    // Loads the library at `path`; std::runtime_error saying why when it cannot be loaded
    // or lacks an entry point.
    explicit ComponentLibrary(const std::string& path);
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    // Where the host looks when not told: next to its own executable, then the library
    // folder of the prefix the host is installed in, then the configured install folder.
    static std::string DefaultPath(const std::string& hostExecutableFolder);

    const std::string& Path() const { return path_; }
    // A new tool object, released through the library when the pointer goes.
    ToolPtr CreateTool() const;
    void SetEventSink(EventSink sink, void* context) const;

  private:
    std::string path_;
    drillbook_create_tool_fn create_ = nullptr;
    drillbook_release_tool_fn release_ = nullptr;
    drillbook_set_event_sink_fn setEventSink_ = nullptr;
};

}  // namespace drillbook::host
