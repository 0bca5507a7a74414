/*
 * Forwards the opening to the sound module, and closes the descriptor itself when there is no
 * library to take it over.
 */
#include "platform/audio/SoundFileStream.h"

#include <unistd.h>

#include "platform/audio/SoundLibrary.h"

namespace drillbook::platform {

std::unique_ptr<SoundFileStream> SoundFileStream::Open(int descriptor) {
    if (SoundLibrary* library = SoundLibrary::Get()) return library->OpenStream(descriptor);
    ::close(descriptor);
    return nullptr;
}

}  // namespace drillbook::platform
