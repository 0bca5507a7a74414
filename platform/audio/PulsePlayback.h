#pragma once

#include <atomic>
#include <cstddef>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFileStream.h"

namespace drillbook::platform {

// Plays a sound on the default PulseAudio sink and returns when its last sample has been
// played: the samples are written a short chunk at a time through a stream with a short
// target buffer, then the stream is drained. Through the sound module (see SoundLibrary).
class PulsePlayback {
  public:
    // False when nothing could be played (no sound server, a format the server refuses, the
    // sound module cannot be loaded).
    // When `cancel` becomes true the rest of the sound is dropped and Play returns soon after.
    static bool Play(const SoundClip& clip, const std::atomic<bool>* cancel = nullptr);
    // The same from the stream's current frame to its end: only a chunk is in memory.
    static bool Play(SoundFileStream& sound, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace drillbook::platform
