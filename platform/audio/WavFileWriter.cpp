/*
 * Passes the making of a recording on to the sound module; without the module, the path is not
 * touched.
 */
#include "platform/audio/WavFileWriter.h"

#include "platform/audio/SoundLibrary.h"

namespace drillbook::platform {

std::unique_ptr<WavFileWriter> WavFileWriter::Create(const std::string& path, int sampleRate) {
    SoundLibrary* library = SoundLibrary::Get();
    return library ? library->CreateRecording(path, sampleRate) : nullptr;
}

}  // namespace drillbook::platform
