#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"

namespace drillbook::platform {

// Capture from the default PulseAudio source (PULSE_SOURCE names another one), mono 16-bit,
// through the sound module (see SoundLibrary).
class PulseCapture {
  public:
    // Nothing when no sound server answers, the source cannot be opened or the sound module
    // cannot be loaded.
    static std::unique_ptr<AudioSource> Open(int sampleRate);
};

}  // namespace drillbook::platform
