#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <drillbook/DrillbookComponent.h>

namespace drillbook::host {

// libdrillbook.so.N loaded with dlopen, and the tool objects it creates. The library stays
// mapped until the process ends: Qt keeps pointers into it (meta-objects, deferred
// deletions) beyond the last tool object.
class ComponentLibrary {
  public:
    using ToolPtr = std::unique_ptr<IToolTalk, std::function<void(IToolTalk*)>>;
    using EventSink = void (*)(const char* line, void* context);

    // Loads the first of `candidates` that loads; std::runtime_error naming every candidate
    // tried and why it failed, or saying why the loaded one is not a component this host can
    // use (an entry point missing, another major version or interface version).
    explicit ComponentLibrary(const std::vector<std::string>& candidates);
    ComponentLibrary(const ComponentLibrary&) = delete;
    ComponentLibrary& operator=(const ComponentLibrary&) = delete;

    // Where the host looks when not told, all by the component's SONAME: next to its own
    // executable, the library folder of the prefix the host is installed in, the configured
    // install folder, then the dynamic loader's own search (LD_LIBRARY_PATH, ld.so.cache).
    static std::vector<std::string> DefaultCandidates(const std::string& hostExecutableFolder);

    const std::string& Path() const { return path_; }
    const drillbook_version_info& Version() const { return *version_; }
    // A new tool object, released through the library when the pointer goes.
    ToolPtr CreateTool() const;
    void SetEventSink(EventSink sink, void* context) const;

  private:
    std::string path_;
    const drillbook_version_info* version_ = nullptr;
    drillbook_create_tool_fn create_ = nullptr;
    drillbook_release_tool_fn release_ = nullptr;
    drillbook_set_event_sink_fn setEventSink_ = nullptr;
};

}  // namespace drillbook::host
