#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/audio/module/SoundModuleParts.h"

namespace drillbook::platform::sound {
namespace {
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Opens the recording for writing; -1 when the path is a link, a device, a FIFO or a file
// with a second name. O_NONBLOCK keeps a planted FIFO from blocking the open. The file is
// emptied only at the first write, on this descriptor, once it is known to be the
// recording's own, so a second name planted at the recording's place cannot be used to wipe
// another file.
int OpenPrivateFile(const std::string& path) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, kOwnerOnly);
    if (fd < 0) return -1;
    struct stat info {};
    const bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
    // A file left from an earlier run keeps its mode on open; make it private again.
    if (!plain || fchmod(fd, kOwnerOnly) != 0 ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

class SndFileRecording final : public WavFileWriter {
  public:
    SndFileRecording(int fd, int sampleRate) : fd_(fd), sampleRate_(sampleRate) {}

    ~SndFileRecording() override {
        if (file_ != nullptr) sf_close(file_);
        close(fd_);
    }

    bool Write(const std::int16_t* samples, std::size_t count) override {
        if (file_ == nullptr && !Begin()) return false;
        return sf_write_short(file_, samples, static_cast<sf_count_t>(count)) ==
               static_cast<sf_count_t>(count);
    }

  private:
    // Empties the file and writes the header.
    bool Begin() {
        if (ftruncate(fd_, 0) != 0) return false;
        SF_INFO info{};
        info.samplerate = sampleRate_;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        file_ = sf_open_fd(fd_, SFM_WRITE, &info, SF_FALSE);
        return file_ != nullptr;
    }

    const int fd_;
    const int sampleRate_;
    SNDFILE* file_ = nullptr;
};

}  // namespace

std::unique_ptr<WavFileWriter> CreateSndFileRecording(const std::string& path, int sampleRate) {
    const int fd = OpenPrivateFile(path);
    if (fd < 0) return nullptr;
    return std::make_unique<SndFileRecording>(fd, sampleRate);
}

}  // namespace drillbook::platform::sound
