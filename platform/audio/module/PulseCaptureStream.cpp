/*
 * Records mono 16-bit sound from PulseAudio's default source. OpenPulseCapture checks the format,
 * then that a server answers, and only then connects. The stream it returns owns the connection,
 * and a Read blocks until its whole buffer is filled or the connection fails.
 */
#include <pulse/sample.h>
#include <pulse/simple.h>

#include "platform/audio/module/PulseServerProbe.h"
#include "platform/audio/module/SoundModuleParts.h"

namespace drillbook::platform::sound {
namespace {
// Small fragments keep the sound flowing in step with the speech-detection frames.
constexpr pa_usec_t kFragmentUsec = 20'000;

class PulseCaptureStream final : public AudioSource {
  public:
    explicit PulseCaptureStream(pa_simple* stream) : stream_(stream) {}
    ~PulseCaptureStream() override { pa_simple_free(stream_); }
    // Copying is off because two owners would free the same connection twice.
    PulseCaptureStream(const PulseCaptureStream&) = delete;
    PulseCaptureStream& operator=(const PulseCaptureStream&) = delete;

    bool Read(std::int16_t* samples, std::size_t count) override {
        int error = 0;
        return pa_simple_read(stream_, samples, count * sizeof(std::int16_t), &error) >= 0;
    }

  private:
    pa_simple* stream_;
};

}  // namespace

std::unique_ptr<AudioSource> OpenPulseCapture(int sampleRate) {
    pa_sample_spec sampleSpec{};
    sampleSpec.format = PA_SAMPLE_S16NE;
    sampleSpec.rate = static_cast<std::uint32_t>(sampleRate);
    sampleSpec.channels = 1;
    // A negative rate, made huge by the cast above, is refused here, before the byte arithmetic
    // below relies on the format.
    if (pa_sample_spec_valid(&sampleSpec) == 0 || !PulseServerProbe::Reachable()) return nullptr;
    pa_buffer_attr attr{};
    // All bits set leaves a value to the server; only the fragment size is chosen here.
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(-1);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    // At 16000 Hz, 20 ms is 320 samples of two bytes, so 640 bytes.
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUsec, &sampleSpec));
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Drillbook", PA_STREAM_RECORD, nullptr, "voice",
                                      &sampleSpec, nullptr, &attr, &error);
    if (stream == nullptr) return nullptr;
    return std::make_unique<PulseCaptureStream>(stream);
}

}  // namespace drillbook::platform::sound
