#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundFileStream.h"
#include "platform/audio/WavFileWriter.h"

namespace drillbook::platform {

// Sound files (libsndfile) and the sound server (PulseAudio), in the sound module: the
// platform layer loads it (see PlatformModule) when a sound is first opened, played or
// recorded, so that a screen that has not made a sound yet has not loaded their libraries.
class SoundLibrary {
  public:
    // Reads up to the given number of frames into the buffer; 0 at the end.
    using Source = std::function<std::size_t(float*, std::size_t)>;

    virtual ~SoundLibrary() = default;

    // See SoundFileStream::Open.
    virtual std::unique_ptr<SoundFileStream> OpenStream(int descriptor) = 0;
    // See WavFileWriter::Create.
    virtual std::unique_ptr<WavFileWriter> CreateRecording(const std::string& path,
                                                           int sampleRate) = 0;
    // See PulseCapture::Open.
    virtual std::unique_ptr<AudioSource> OpenCapture(int sampleRate) = 0;
    // Plays what `read` gives, interleaved float frames of `channels` at `sampleRate`, to its
    // end (see PulsePlayback::Play).
    virtual bool Play(int sampleRate, int channels, const Source& read,
                      const std::atomic<bool>* cancel) = 0;

    // The sound module's library, loaded at the first call; null (said once in the log) when
    // the module cannot be loaded, so that every sound then fails as without a sound server.
    static SoundLibrary* Get();
};

// The sound module's entry point, C-linked so that the loader finds it by name; the name carries
// the interface's version. The library it returns lives as long as the process.
inline constexpr const char* kSoundLibraryEntry = "drillbook_sound_library_v1";
using SoundLibraryEntry = SoundLibrary* (*)();
inline constexpr const char* kSoundModuleName = "libdrillbook-sound.so";

}  // namespace drillbook::platform
