#include "platform/audio/PulsePlayback.h"

#include <pulse/sample.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cstdint>

#include "platform/audio/PulseServerProbe.h"

namespace drillbook::platform {
namespace {
// A short target buffer lets the drain return close to the sound's real end.
constexpr pa_usec_t kTargetLatencyUsec = 20'000;
// Written per call, so that a cancel request is seen within this much sound.
constexpr double kChunkSeconds = 0.05;

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}
}  // namespace

bool PulsePlayback::Play(const SoundClip& clip, const std::atomic<bool>* cancel) {
    if (clip.Frames() == 0) return true;
    pa_sample_spec sampleSpec{};
    sampleSpec.format = PA_SAMPLE_FLOAT32NE;
    sampleSpec.rate = static_cast<std::uint32_t>(clip.SampleRate());
    sampleSpec.channels = static_cast<std::uint8_t>(std::clamp(clip.Channels(), 0, 255));
    if (clip.Channels() > static_cast<int>(PA_CHANNELS_MAX) ||
        pa_sample_spec_valid(&sampleSpec) == 0) {
        return false;
    }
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

    const std::vector<float>& samples = clip.Samples();
    const std::size_t chunk = static_cast<std::size_t>(clip.SampleRate() * kChunkSeconds) *
                              static_cast<std::size_t>(clip.Channels());
    bool ok = true;
    for (std::size_t at = 0; ok && at < samples.size() && !Cancelled(cancel); at += chunk) {
        const std::size_t count = std::min(chunk, samples.size() - at);
        ok = pa_simple_write(stream, samples.data() + at, count * sizeof(float), &error) >= 0;
    }
    if (Cancelled(cancel)) {
        pa_simple_flush(stream, &error);
    } else if (ok) {
        ok = pa_simple_drain(stream, &error) >= 0;
    }
    pa_simple_free(stream);
    return ok;
}

}  // namespace drillbook::platform
