/*
 * Clears leftover .wav files, using a lock on the folder to learn whether another host is alive.
 * Call it before this host records: its own shared lock does not stop a later call from deleting
 * its own files.
 */
#include <drillbook/lessonfolder/StaleRecordings.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <system_error>

#include <drillbook/lessonfolder/PrivateFolder.h>

namespace drillbook::host {

void RemoveStaleRecordings() {
    std::filesystem::path folder;
    try {
        folder = PrivateTempFolder();
    } catch (const std::exception&) {
        return;
    }
    // Kept open until the process ends: the kernel drops the lock with it, however it ends.
    static const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0) return;
    // Does not wait: another host's shared lock makes this fail, and the deletion is skipped.
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".wav" && entry.is_regular_file(error)) {
                std::filesystem::remove(entry.path(), error);
            }
        }
    }
    ::flock(lock, LOCK_SH);
}

}  // namespace drillbook::host
