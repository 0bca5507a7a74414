#pragma once

#include <mutex>
#include <string>

namespace drillbook::platform {

// A part of the platform layer that lives in a shared object of its own, in the folder
// `drillbook` next to the object that loads it (the component, or a program that links the
// platform layer itself), so that its libraries load only when a lesson first needs it. The
// module is opened with every symbol bound at once (a missing one is named when it loads, not
// when it is first called) and stays loaded for the process's life, as the objects it makes
// may.
class PlatformModule {
  public:
    // `what` names the module in the log ("speech", "sound").
    PlatformModule(std::string fileName, std::string entryName, std::string what);
    PlatformModule(const PlatformModule&) = delete;
    PlatformModule& operator=(const PlatformModule&) = delete;

    // The module's file is there; loads nothing.
    bool Present() const;
    // The module's entry point, the module loaded at the first call (from any thread, once);
    // null, said once in the log, when it cannot be loaded or has no such entry.
    void* Entry();

  private:
    std::string Path() const;

    const std::string fileName_;
    const std::string entryName_;
    const std::string what_;
    std::once_flag once_;
    void* entry_ = nullptr;
};

}  // namespace drillbook::platform
