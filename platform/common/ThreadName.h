#pragma once

namespace drillbook::platform {

// Every thread the platform layer starts names itself with this prefix, so that a debugger, `top
// -H` and the tests tell the component's threads from those of Qt and the system libraries.
inline constexpr char kThreadNamePrefix[] = "drill:";

// Names the calling thread "drill:<what>"; the system keeps the first 15 bytes of a name.
void NameThisThread(const char* what);

}  // namespace drillbook::platform
