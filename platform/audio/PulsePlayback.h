#pragma once

#include <atomic>

#include "platform/audio/SoundClip.h"

namespace drillbook::platform {

// Plays a clip on the default PulseAudio sink and returns when its last sample has been
// played: the samples are written through a stream with a short target buffer, then the
// stream is drained.
class PulsePlayback {
  public:
    // False when nothing could be played (no sound server, a format the server refuses).
    // When `cancel` becomes true the rest of the clip is dropped and Play returns soon after.
    static bool Play(const SoundClip& clip, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace drillbook::platform
