/*
 * Loads the component at run time and hands out its entry points as C++ calls. The constructor
 * walks the candidate paths, keeps the first library that loads, checks its version and only then
 * looks up the functions that create and release tools and set the event sink. A failure at any
 * step is thrown, so a constructed object has all its function pointers set.
 */
#include "ComponentLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace drillbook::host {
namespace {

// A null symbol counts as missing. The caller names the function type, and nothing here can check
// that it matches the symbol.
template <typename Function>
Function Lookup(void* library, const char* name, const std::string& path) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) {
        throw std::runtime_error(path + " is not a Drillbook component: no " + name);
    }
    return reinterpret_cast<Function>(symbol);
}

std::string VersionText(int major, int interfaceVersion, const std::string& text) {
    return text + " (major version " + std::to_string(major) + ", interface " +
           std::to_string(interfaceVersion) + ")";
}

}  // namespace

ComponentLibrary::ComponentLibrary(const std::vector<std::string>& candidates) {
    void* library = nullptr;
    std::string tried;
    for (const std::string& candidate : candidates) {
        // RTLD_NOW makes unresolved symbols fail here, where the next candidate can still be
        // tried, rather than at a later call.
        library = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library != nullptr) {
            path_ = candidate;
            // The search ends at the first library that loads. If that one then fails the version
            // check, the constructor throws without trying the rest.
            break;
        }
        // dlerror clears the message as it returns it, so it is called once and kept.
        const char* why = ::dlerror();
        tried += "\n  " + candidate + ": " + (why ? why : "unknown error");
    }
    if (library == nullptr) throw std::runtime_error("cannot load the component; tried:" + tried);

    // The version comes first: nothing else of a component built for other interfaces is
    // safe to call.
    version_ = Lookup<drillbook_version_fn>(library, "drillbook_version", path_)();
    if (version_ == nullptr || version_->major != DRILLBOOK_VERSION_MAJOR ||
        version_->interface_version != DRILLBOOK_INTERFACE_VERSION) {
        // Copes with a null version record and with a record whose text is null.
        const std::string found = version_
                                      ? VersionText(version_->major, version_->interface_version,
                                                    version_->text ? version_->text : "")
                                      : std::string("of no version");
        throw std::runtime_error("the component " + path_ + " is " + found + "; this host needs " +
                                 VersionText(DRILLBOOK_VERSION_MAJOR, DRILLBOOK_INTERFACE_VERSION,
                                             DRILLBOOK_VERSION_STRING));
    }
    create_ = Lookup<drillbook_create_tool_fn>(library, "drillbook_create_tool", path_);
    release_ = Lookup<drillbook_release_tool_fn>(library, "drillbook_release_tool", path_);
    setEventSink_ = Lookup<drillbook_set_event_sink_fn>(library, "drillbook_set_event_sink", path_);
}

std::vector<std::string> ComponentLibrary::DefaultCandidates(
    const std::string& hostExecutableFolder) {
    namespace fs = std::filesystem;
    const fs::path here(hostExecutableFolder);
    return {
        (here / DRILLBOOK_COMPONENT_SONAME).lexically_normal().string(),
        (here / ".." / DRILLBOOK_RELATIVE_LIBDIR / DRILLBOOK_COMPONENT_SONAME)
            .lexically_normal()
            .string(),
        (fs::path(DRILLBOOK_INSTALL_LIBDIR) / DRILLBOOK_COMPONENT_SONAME).string(),
        DRILLBOOK_COMPONENT_SONAME,
    };
}

ComponentLibrary::ToolPtr ComponentLibrary::CreateTool() const {
    // The deleter copies the function pointer instead of capturing this, so a tool may outlive the
    // ComponentLibrary; RTLD_NODELETE keeps the code behind the pointer mapped.
    const drillbook_release_tool_fn release = release_;
    return ToolPtr(create_(), [release](IToolTalk* tool) {
        if (tool) release(tool);
    });
}

void ComponentLibrary::SetEventSink(EventSink sink, void* context) const {
    setEventSink_(sink, context);
}

}  // namespace drillbook::host
