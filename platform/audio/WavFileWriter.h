#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct sf_private_tag;

namespace drillbook::platform {

// Writes a recording as a mono 16-bit PCM WAV file that only its owner can read (mode 0600).
// The path is opened without following a symbolic link and must be a regular file with no
// other hard link, so a link planted at the recording's place cannot redirect the learner's
// voice into another file.
class WavFileWriter {
  public:
    // Nothing when the file cannot be created or is not a plain file of its own.
    static std::unique_ptr<WavFileWriter> Create(const std::string& path, int sampleRate);

    // Completes the file's header.
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    bool Write(const std::int16_t* samples, std::size_t count);

  private:
    WavFileWriter(sf_private_tag* file, int fd) : file_(file), fd_(fd) {}

    sf_private_tag* file_;
    int fd_;
};

}  // namespace drillbook::platform
