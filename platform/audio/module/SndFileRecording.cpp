#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/audio/module/SoundModuleParts.h"

namespace drillbook::platform::sound {
namespace {
constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

// Opens the recording for writing; -1 when the path is a link, a device, a FIFO or a file
// with a second name. O_NONBLOCK keeps a planted FIFO from blocking the open; the file is
// emptied only once it is known to be the recording's own, so a second name planted at the
// recording's place cannot be used to wipe another file.
int OpenPrivateFile(const std::string& path) {
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, kOwnerOnly);
    if (fd < 0) return -1;
    struct stat info {};
    const bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1;
    // A file left from an earlier run keeps its mode on open; make it private again.
    if (!plain || ftruncate(fd, 0) != 0 || fchmod(fd, kOwnerOnly) != 0 ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

class SndFileRecording final : public WavFileWriter {
  public:
    SndFileRecording(SNDFILE* file, int fd) : file_(file), fd_(fd) {}

    ~SndFileRecording() override {
        sf_close(file_);
        close(fd_);
    }

    bool Write(const std::int16_t* samples, std::size_t count) override {
        return sf_write_short(file_, samples, static_cast<sf_count_t>(count)) ==
               static_cast<sf_count_t>(count);
    }

  private:
    SNDFILE* file_;
    int fd_;
};

}  // namespace

std::unique_ptr<WavFileWriter> CreateSndFileRecording(const std::string& path, int sampleRate) {
    const int fd = OpenPrivateFile(path);
    if (fd < 0) return nullptr;
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (file == nullptr) {
        close(fd);
        return nullptr;
    }
    return std::make_unique<SndFileRecording>(file, fd);
}

}  // namespace drillbook::platform::sound
