/*
 * Binds the host to the component at run time: the constructor tries two places in turn, checks
 * the version and only then looks up the two functions that CreateTool and ReleaseTool call.
 */
#include "ComponentLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

void* Open(const char* path, std::string& errors) {
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_NODELETE keeps
    // the code mapped even after a dlclose.
    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // Collected over both attempts, so the final exception explains each failure.
    if (library == nullptr) errors += std::string(::dlerror()) + "\n";
    return library;
}

void* Symbol(void* library, const char* name) {
    void* symbol = ::dlsym(library, name);
    if (symbol == nullptr) throw std::runtime_error(std::string("the component has no ") + name);
    return symbol;
}

}  // namespace

ComponentLibrary::ComponentLibrary() {
    std::string errors;
    void* library = Open(DRILLBOOK_COMPONENT_PATH, errors);
    if (library == nullptr) library = Open(DRILLBOOK_COMPONENT_SONAME, errors);
    if (library == nullptr) throw std::runtime_error("cannot load the component:\n" + errors);
    const auto version =
        reinterpret_cast<drillbook_version_fn>(Symbol(library, "drillbook_version"));
    const drillbook_version_info* info = version();
    // Major and interface version must both be equal; a differing minor version is accepted.
    if (info->major != DRILLBOOK_VERSION_MAJOR ||
        info->interface_version != DRILLBOOK_INTERFACE_VERSION) {
        throw std::runtime_error(std::string("the component is version ") + info->text +
                                 ", interface " + std::to_string(info->interface_version) +
                                 "; this host needs " + DRILLBOOK_VERSION_STRING + ", interface " +
                                 std::to_string(DRILLBOOK_INTERFACE_VERSION));
    }
    create_ = reinterpret_cast<drillbook_create_tool_fn>(Symbol(library, "drillbook_create_tool"));
    release_ =
        reinterpret_cast<drillbook_release_tool_fn>(Symbol(library, "drillbook_release_tool"));
}
