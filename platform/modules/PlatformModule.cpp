/*
 * Finds a shared object in a folder beside the binary that holds this code, loads it at the first
 * request and looks up one function in it. The outcome, found or null, is kept for later calls.
 */
#include "platform/modules/PlatformModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>
#include <utility>

namespace drillbook::platform {
namespace {

constexpr char kModuleFolder[] = "drillbook";

// The folder of the object this code is linked into: the component, or a program that links
// the platform layer itself (whose own name the loader does not record).
std::filesystem::path OwnFolder() {
    // The loader is asked which object holds this very function.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&OwnFolder), &info) != 0 && info.dli_fname &&
        info.dli_fname[0] != '\0') {
        return std::filesystem::absolute(info.dli_fname).parent_path();
    }
    // With an error code, a link that cannot be read gives an empty path instead of an exception.
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

PlatformModule::PlatformModule(std::string fileName, std::string entryName, std::string what)
    : fileName_(std::move(fileName)), entryName_(std::move(entryName)), what_(std::move(what)) {}

// Code in /opt/x/lesson.so gets /opt/x/drillbook/libdrillbook-sound.so for the sound module.
std::string PlatformModule::Path() const { return OwnFolder() / kModuleFolder / fileName_; }

bool PlatformModule::Present() const { return ::access(Path().c_str(), R_OK) == 0; }

void* PlatformModule::Entry() {
    // A failed load returns normally and so counts as done: later calls get null with no new
    // attempt or log line.
    std::call_once(once_, [this] {
        const std::string path = Path();
        // RTLD_LOCAL keeps the module's symbols from satisfying other objects' references.
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (module == nullptr) {
            const char* why = ::dlerror();
            std::cerr << "drillbook: cannot load the " << what_ << " module: " << (why ? why : path)
                      << '\n';
            return;
        }
        entry_ = ::dlsym(module, entryName_.c_str());
        if (entry_ == nullptr)
            std::cerr << "drillbook: " << path << " has no " << entryName_ << '\n';
    });
    return entry_;
}

}  // namespace drillbook::platform
