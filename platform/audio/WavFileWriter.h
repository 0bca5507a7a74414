#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace drillbook::platform {

// Writes a recording as a mono 16-bit PCM WAV file that only its owner can read (mode 0600).
// The path is opened without following a symbolic link and must be a regular file with no
// other hard link, so a link planted at the recording's place cannot redirect the learner's
// voice into another file. The file is emptied at the first Write; until then it holds what
// it held before.
class WavFileWriter {
  public:
    // Nothing when the file cannot be created or is not a plain file of its own, or the sound
    // module (see SoundLibrary) cannot be loaded.
    static std::unique_ptr<WavFileWriter> Create(const std::string& path, int sampleRate);

    // Completes the file's header (when anything was written).
    virtual ~WavFileWriter() = default;
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    virtual bool Write(const std::int16_t* samples, std::size_t count) = 0;

  protected:
    WavFileWriter() = default;
};

}  // namespace drillbook::platform
