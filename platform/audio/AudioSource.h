#pragma once

#include <cstddef>
#include <cstdint>

namespace drillbook::platform {

// Where captured sound comes from: 16-bit mono samples at the rate the source was opened with,
// delivered as they arrive in real time.
class AudioSource {
  public:
    virtual ~AudioSource() = default;

    // Fills `samples` with the next `count` samples, blocking until they are there. False when
    // the source has failed; the capture then ends.
    virtual bool Read(std::int16_t* samples, std::size_t count) = 0;
};

}  // namespace drillbook::platform
