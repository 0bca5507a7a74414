/*
 * Plays float frames pulled from a source on PulseAudio's default output. The cheap steps come
 * first: check the format, read one chunk, probe the server, connect. Then it writes and reads by
 * turns until the source ends, a write fails or the caller cancels, and the paths meet again to
 * free the stream.
 */
#include <pulse/sample.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio/module/PulseServerProbe.h"
#include "platform/audio/module/SoundModuleParts.h"

namespace drillbook::platform::sound {
namespace {
// A short target buffer lets the drain return close to the sound's real end.
constexpr pa_usec_t kTargetLatencyUsec = 20'000;
// Written per call, so that a cancel request is seen within this much sound.
constexpr double kChunkSeconds = 0.05;

bool Cancelled(const std::atomic<bool>* cancel) {
    // Null means that the caller cannot cancel. Relaxed order is enough, as the flag guards no
    // other data.
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}
}  // namespace

bool PlayOnPulse(int sampleRate, int channels, const SoundLibrary::Source& read,
                 const std::atomic<bool>* cancel) {
    pa_sample_spec sampleSpec{};
    sampleSpec.format = PA_SAMPLE_FLOAT32NE;
    sampleSpec.rate = static_cast<std::uint32_t>(std::max(sampleRate, 0));
    // Clamped before narrowing, as 257 channels would otherwise wrap to 1 and look like mono.
    sampleSpec.channels = static_cast<std::uint8_t>(std::clamp(channels, 0, 255));
    if (channels > static_cast<int>(PA_CHANNELS_MAX) || pa_sample_spec_valid(&sampleSpec) == 0) {
        return false;
    }
    // At 44100 Hz a chunk is 2205 frames, or 4410 floats in stereo; the floor of one frame keeps a
    // rate under 20 Hz from giving an empty chunk, which would read as the sound's end.
    const auto chunkFrames =
        std::max<std::size_t>(static_cast<std::size_t>(sampleRate * kChunkSeconds), 1);
    std::vector<float> chunk(chunkFrames * static_cast<std::size_t>(channels));
    // A sound without a single frame plays nothing, whatever its header said.
    std::size_t frames = read(chunk.data(), chunkFrames);
    if (frames == 0) return true;
    if (!PulseServerProbe::Reachable()) return false;

    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUsec, &sampleSpec));
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Drillbook", PA_STREAM_PLAYBACK, nullptr, "sound",
                                      &sampleSpec, nullptr, &attr, &error);
    if (stream == nullptr) return false;

    bool ok = true;
    while (ok && frames > 0 && !Cancelled(cancel)) {
        ok = pa_simple_write(stream, chunk.data(),
                             frames * static_cast<std::size_t>(channels) * sizeof(float),
                             &error) >= 0;
        frames = read(chunk.data(), chunkFrames);
    }
    if (Cancelled(cancel)) {
        // Flushing drops what is still buffered, so a cancelled sound stops at once; draining
        // waits until the buffered sound has been played.
        pa_simple_flush(stream, &error);
    } else if (ok) {
        ok = pa_simple_drain(stream, &error) >= 0;
    }
    pa_simple_free(stream);
    return ok;
}

}  // namespace drillbook::platform::sound
