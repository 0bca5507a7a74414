#include "ComponentLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace drillbook::host {
namespace {

constexpr const char* kLibraryName = "libdrillbook.so";

template <typename Function>
Function Lookup(void* library, const char* name, const std::string& path) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        throw std::runtime_error(path + " is not a Drillbook component: no " + name);
    }
    return reinterpret_cast<Function>(symbol);
}

}  // namespace

ComponentLibrary::ComponentLibrary(const std::string& path) : path_(path) {
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
        const char* why = ::dlerror();
        throw std::runtime_error("cannot load the component " + path + ": " +
                                 (why ? why : "unknown error"));
    }
    create_ = Lookup<drillbook_create_tool_fn>(library, "drillbook_create_tool", path);
    release_ = Lookup<drillbook_release_tool_fn>(library, "drillbook_release_tool", path);
    setEventSink_ = Lookup<drillbook_set_event_sink_fn>(library, "drillbook_set_event_sink", path);
}

std::string ComponentLibrary::DefaultPath(const std::string& hostExecutableFolder) {
    namespace fs = std::filesystem;
    const fs::path here(hostExecutableFolder);
    const fs::path candidates[] = {
        here / kLibraryName,
        here / ".." / DRILLBOOK_RELATIVE_LIBDIR / kLibraryName,
        fs::path(DRILLBOOK_INSTALL_LIBDIR) / kLibraryName,
    };
    std::error_code ec;
    for (const fs::path& candidate : candidates) {
        if (fs::exists(candidate, ec)) return candidate.lexically_normal().string();
    }
    return candidates[0].string();
}

ComponentLibrary::ToolPtr ComponentLibrary::CreateTool() const {
    const drillbook_release_tool_fn release = release_;
    return ToolPtr(create_(), [release](IToolTalk* tool) {
        if (tool) release(tool);
    });
}

void ComponentLibrary::SetEventSink(EventSink sink, void* context) const {
    setEventSink_(sink, context);
}

}  // namespace drillbook::host
