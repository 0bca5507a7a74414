#pragma once

// The C entry points of the Drillbook component, libdrillbook.so.N (N: the major version).
//
// A host loads the component by its SONAME with dlopen, looks these up with dlsym, calls
// drillbook_version() first and refuses a component whose major version or interface version
// differs from the DRILLBOOK_VERSION_MAJOR and DRILLBOOK_INTERFACE_VERSION it was compiled
// with; only then does it call drillbook_create_tool().
//
// ABI: the tool and its manager exchange C++ objects (std::string, std::optional,
// std::shared_ptr, std::map, virtual calls), so the host must be built with the same C++
// standard library as the component (GCC's libstdc++ of the same or a later release, with the
// default _GLIBCXX_USE_CXX11_ABI=1) and must run on the same Qt 6 libraries (the component's
// widgets live in the host's QApplication). Every call into the tool comes from the thread of
// the host's QApplication, which must exist before drillbook_create_tool().

#include <drillbook/DrillbookVersion.h>

namespace drillbook {
class IToolTalk;
}

#define DRILLBOOK_EXPORT __attribute__((visibility("default")))

// Raised whenever the C++ interfaces (IToolTalk, ToolManager, the collections) change.
#define DRILLBOOK_INTERFACE_VERSION 1

extern "C" {

// What drillbook_version() tells a host about the loaded component.
struct drillbook_version_info {
    int major;
    int minor;
    int patch;
    // The DRILLBOOK_INTERFACE_VERSION the component was built with.
    int interface_version;
    // "major.minor.patch"
    const char* text;
};

// The component's version; the returned object lives as long as the library is loaded.
DRILLBOOK_EXPORT const drillbook_version_info* drillbook_version();
using drillbook_version_fn = const drillbook_version_info* (*)();

// A new tool object (CDrillbook) behind IToolTalk, or null when it cannot be made; release it
// with drillbook_release_tool. Every tool object of the process shares one module state.
DRILLBOOK_EXPORT drillbook::IToolTalk* drillbook_create_tool();
using drillbook_create_tool_fn = drillbook::IToolTalk* (*)();

DRILLBOOK_EXPORT void drillbook_release_tool(drillbook::IToolTalk* tool);
using drillbook_release_tool_fn = void (*)(drillbook::IToolTalk*);

// Driver mode: from now on every trace line of the tool's pieces ("play PATH", "sr ...") goes
// to `sink`, with `context`. A null sink ends driver mode.
DRILLBOOK_EXPORT void drillbook_set_event_sink(void (*sink)(const char* line, void* context),
                                               void* context);
using drillbook_set_event_sink_fn = void (*)(void (*)(const char*, void*), void*);
}
