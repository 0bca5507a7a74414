#include "TracedOpens.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace drillbook::e2e {
namespace {

namespace fs = std::filesystem;

// Folders below which a Qt program on Debian reads what it needs to run, whatever it is shown,
// the recogniser's models, and the configuration and memory layout that the voice analysis's
// libraries (FFmpeg's, through aubio: GnuTLS, libnuma) read as they load.
const char* const kRunFolders[] = {"/usr/share/pocketsphinx/model",
                                   "/usr/lib",
                                   "/lib",
                                   "/usr/share/fonts",
                                   "/usr/share/fontconfig",
                                   "/usr/local/share/fonts",
                                   "/var/cache/fontconfig",
                                   "/usr/share/locale",
                                   "/usr/share/X11",
                                   "/usr/share/icons",
                                   "/usr/share/mime",
                                   "/usr/share/zoneinfo",
                                   "/usr/share/qt6",
                                   "/etc/fonts",
                                   "/etc/pulse",
                                   "/etc/xdg",
                                   "/etc/gnutls",
                                   "/dev/shm",
                                   "/proc/sys/vm",
                                   "/sys/devices/system/cpu",
                                   "/sys/devices/system/node",
                                   "/sys/bus",
                                   "/sys/class"};

// Single files of the system's configuration and devices that the libraries open.
const char* const kRunFiles[] = {
    "/etc/ld.so.cache", "/etc/locale.alias", "/etc/nsswitch.conf",       "/etc/passwd",
    "/etc/localtime",   "/etc/machine-id",   "/var/lib/dbus/machine-id", "/dev",
    "/dev/null",        "/dev/urandom",      "/proc/filesystems",        "/proc/meminfo"};

// The user's own configuration and caches that Qt, fontconfig, GStreamer and PulseAudio read.
const char* const kHomeFolders[] = {
    ".cache/fontconfig", ".cache/gstreamer-1.0", ".config/pulse", ".config/QtProject", ".fonts",
    ".local/share/fonts"};

bool Under(const std::string& file, const std::string& folder) {
    return file.compare(0, folder.size(), folder) == 0 &&
           (file.size() == folder.size() || file[folder.size()] == '/');
}

// A process's own entries: /proc/self/..., /proc/PID/... (the host's threads and children).
bool ProcessEntry(const std::string& file) {
    if (Under(file, "/proc/self") || Under(file, "/proc/thread-self")) return true;
    const std::size_t end = file.find('/', 6);
    return file.rfind("/proc/", 0) == 0 && end != std::string::npos && end > 6 &&
           file.find_first_not_of("0123456789", 6) == end;
}

// The files a sanitizer option string names as its suppressions.
std::vector<std::string> Suppressions() {
    std::vector<std::string> files;
    for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        const char* options = std::getenv(variable);
        if (options == nullptr) continue;
        std::istringstream fields(options);
        for (std::string field; std::getline(fields, field, ':');) {
            if (field.rfind("suppressions=", 0) == 0) files.push_back(field.substr(13));
        }
    }
    return files;
}

}  // namespace

std::vector<std::string> OpenedFiles(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::istringstream lines(std::string(std::istreambuf_iterator<char>(in), {}));
    std::vector<std::string> files;
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t result = line.rfind(") = ");
        const std::size_t open = line.find('<', result == std::string::npos ? 0 : result);
        if (result == std::string::npos || open == std::string::npos) continue;
        files.push_back(line.substr(open + 1, line.rfind('>') - open - 1));
    }
    return files;
}

TraceAllowList::TraceAllowList(std::vector<fs::path> folders) : files_(Suppressions()) {
    for (const fs::path& folder : folders) folders_.push_back(fs::weakly_canonical(folder));
    folders_.insert(folders_.end(), std::begin(kRunFolders), std::end(kRunFolders));
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        for (const char* folder : kHomeFolders) folders_.push_back((fs::path(home) / folder));
    }
    files_.insert(files_.end(), std::begin(kRunFiles), std::end(kRunFiles));
}

bool TraceAllowList::Allows(const std::string& file) const {
    if (ProcessEntry(file)) return true;
    for (const std::string& allowed : files_) {
        if (file == allowed) return true;
    }
    for (const std::string& folder : folders_) {
        if (Under(file, folder)) return true;
    }
    return false;
}

}  // namespace drillbook::e2e
