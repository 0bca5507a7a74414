/*
 * Asks the sound module for a capture source at the given rate; null without the module.
 */
#include "platform/audio/PulseCapture.h"

#include "platform/audio/SoundLibrary.h"

namespace drillbook::platform {

std::unique_ptr<AudioSource> PulseCapture::Open(int sampleRate) {
    SoundLibrary* library = SoundLibrary::Get();
    return library ? library->OpenCapture(sampleRate) : nullptr;
}

}  // namespace drillbook::platform
