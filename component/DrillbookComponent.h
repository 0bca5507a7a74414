#pragma once

// The C entry points of libdrillbook.so. A host loads the library (dlopen), looks these up by
// name (dlsym) and drives the tool through drillbook::IToolTalk.

namespace drillbook {
class IToolTalk;
}

#define DRILLBOOK_EXPORT __attribute__((visibility("default")))

extern "C" {

// A new tool object (CDrillbook) behind IToolTalk, or null when it cannot be made; release it
// with drillbook_release_tool. Every tool object of the process shares one module state.
// The host's QApplication must exist, and every call must come from its thread.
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
