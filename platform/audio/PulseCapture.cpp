/*
 * Records through PulseAudio's blocking simple API. Open checks the format, then the server, then
 * connects, and it creates an object only around a live stream, so Read and the destructor need no
 * null check.
 */
#include "platform/audio/PulseCapture.h"

#include <pulse/sample.h>
#include <pulse/simple.h>

#include "platform/audio/PulseServerProbe.h"

namespace drillbook::platform {
namespace {
// Small fragments keep the sound flowing in step with the speech-detection frames.
constexpr pa_usec_t kFragmentUsec = 20'000;
}  // namespace

std::unique_ptr<PulseCapture> PulseCapture::Open(int sampleRate) {
    pa_sample_spec sampleSpec{};
    sampleSpec.format = PA_SAMPLE_S16NE;
    sampleSpec.rate = static_cast<std::uint32_t>(sampleRate);
    sampleSpec.channels = 1;
    if (pa_sample_spec_valid(&sampleSpec) == 0 || !PulseServerProbe::Reachable()) return nullptr;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(-1);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    // At 16000 Hz, 20 ms is 320 samples of 2 bytes, so 640 bytes. The fields set to -1 leave the
    // choice to the server.
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUsec, &sampleSpec));
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Drillbook", PA_STREAM_RECORD, nullptr, "voice",
                                      &sampleSpec, nullptr, &attr, &error);
    if (stream == nullptr) return nullptr;
    // The constructor is private, so make_unique cannot reach it. From here the object owns the
    // stream.
    return std::unique_ptr<PulseCapture>(new PulseCapture(stream));
}

PulseCapture::~PulseCapture() { pa_simple_free(stream_); }

bool PulseCapture::Read(std::int16_t* samples, std::size_t count) {
    int error = 0;
    return pa_simple_read(stream_, samples, count * sizeof(std::int16_t), &error) >= 0;
}

}  // namespace drillbook::platform
