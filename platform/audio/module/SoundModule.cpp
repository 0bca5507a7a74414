/*
 * Joins the module's parts into one SoundLibrary and exports the C function that hands it out.
 * SoundLibrary::Get looks that function up by name once the module is loaded, and calls on the
 * object go straight to the libsndfile and PulseAudio parts.
 */
#include <type_traits>

#include "platform/audio/module/SoundModuleParts.h"

namespace drillbook::platform::sound {
namespace {

// The module's library: its parts, behind the interface the platform layer calls.
class ModuleSoundLibrary final : public SoundLibrary {
  public:
    std::unique_ptr<SoundFileStream> OpenStream(int descriptor) override {
        return OpenSndFileStream(descriptor);
    }
    std::unique_ptr<WavFileWriter> CreateRecording(const std::string& path,
                                                   int sampleRate) override {
        return CreateSndFileRecording(path, sampleRate);
    }
    std::unique_ptr<AudioSource> OpenCapture(int sampleRate) override {
        return OpenPulseCapture(sampleRate);
    }
    bool Play(int sampleRate, int channels, const Source& read,
              const std::atomic<bool>* cancel) override {
        return PlayOnPulse(sampleRate, channels, read, cancel);
    }
};

}  // namespace
}  // namespace drillbook::platform::sound

// The name must equal kSoundLibraryEntry; default visibility keeps it exported even in a build
// that hides symbols.
extern "C" __attribute__((visibility("default"))) drillbook::platform::SoundLibrary*
drillbook_sound_library_v1() {
    // One object shared by all callers, who must not delete it.
    static drillbook::platform::sound::ModuleSoundLibrary library;
    return &library;
}
// The loader casts an untyped pointer to this type, so only this check can catch a changed
// signature.
static_assert(
    std::is_same_v<decltype(&drillbook_sound_library_v1), drillbook::platform::SoundLibraryEntry>,
    "the entry point has the loader's type");
