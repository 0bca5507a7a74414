/*
 * Feeds sound to the sound module's player through a callback that fills a float buffer and
 * returns the frames it wrote. One overload copies from a clip held in memory, the other reads on
 * from a file stream.
 */
#include "platform/audio/PulsePlayback.h"

#include <algorithm>
#include <vector>

#include "platform/audio/SoundLibrary.h"

namespace drillbook::platform {

bool PulsePlayback::Play(const SoundClip& clip, const std::atomic<bool>* cancel) {
    SoundLibrary* library = SoundLibrary::Get();
    if (library == nullptr) return false;
    const std::vector<float>& samples = clip.Samples();
    const auto channels = static_cast<std::size_t>(std::max(clip.Channels(), 1));
    std::size_t at = 0;
    return library->Play(
        clip.SampleRate(), clip.Channels(),
        [&](float* out, std::size_t frames) {
            // `at` counts samples, not frames: with 10 stereo samples and room for 4 frames, the
            // calls copy 8, 2 and 0 samples and return 4, 1 and 0.
            const std::size_t count = std::min(frames * channels, samples.size() - at);
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), count, out);
            at += count;
            return count / channels;
        },
        cancel);
}

bool PulsePlayback::Play(SoundFileStream& sound, const std::atomic<bool>* cancel) {
    SoundLibrary* library = SoundLibrary::Get();
    return library != nullptr &&
           library->Play(
               sound.SampleRate(), sound.Channels(),
               [&](float* out, std::size_t frames) { return sound.Read(out, frames); }, cancel);
}

}  // namespace drillbook::platform
