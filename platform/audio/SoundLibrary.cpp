/*
 * Loads the sound module at the first call and gives every caller the same library; a failed load
 * is kept as null and not tried again.
 */
#include "platform/audio/SoundLibrary.h"

#include "platform/modules/PlatformModule.h"

namespace drillbook::platform {

SoundLibrary* SoundLibrary::Get() {
    static SoundLibrary* const library = []() -> SoundLibrary* {
        static PlatformModule module(kSoundModuleName, kSoundLibraryEntry, "sound");
        const auto entry = reinterpret_cast<SoundLibraryEntry>(module.Entry());
        return entry ? entry() : nullptr;
    }();
    return library;
}

}  // namespace drillbook::platform
