#pragma once

#include <memory>

#include "platform/audio/AudioSource.h"

struct pa_simple;

namespace drillbook::platform {

// Capture from the default PulseAudio source (PULSE_SOURCE names another one), mono 16-bit.
class PulseCapture : public AudioSource {
  public:
    // Nothing when no sound server answers or the source cannot be opened.
    static std::unique_ptr<PulseCapture> Open(int sampleRate);

    ~PulseCapture() override;
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    bool Read(std::int16_t* samples, std::size_t count) override;

  private:
    explicit PulseCapture(pa_simple* stream) : stream_(stream) {}

    pa_simple* stream_;
};

}  // namespace drillbook::platform
