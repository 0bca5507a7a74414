#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFileStream.h"

namespace drillbook::platform {

// Plays a sound on the default PulseAudio sink and returns when its last sample has been
// played: the samples are written a short chunk at a time through a stream with a short
// target buffer, then the stream is drained.
class PulsePlayback {
  public:
    // False when nothing could be played (no sound server, a format the server refuses).
    // When `cancel` becomes true the rest of the sound is dropped and Play returns soon after.
    static bool Play(const SoundClip& clip, const std::atomic<bool>* cancel = nullptr);
    // The same from the stream's current frame to its end: only a chunk is in memory.
    static bool Play(SoundFileStream& sound, const std::atomic<bool>* cancel = nullptr);

  private:
    // Reads up to the given number of frames into the buffer; 0 at the end.
    using Source = std::function<std::size_t(float*, std::size_t)>;
    static bool Play(int sampleRate, int channels, const Source& read,
                     const std::atomic<bool>* cancel);
};

}  // namespace drillbook::platform
