#pragma once

#include <cstddef>
#include <cstdint>

namespace drillbook::platform {

// The loudness of a stretch of sound on a 0 to 100 scale for a level meter: its RMS level in
// decibels below full scale, 60 dB and more below giving 0 and full scale giving 100.
class LevelMeter {
  public:
    static constexpr double kFloorDecibels = -60.0;

    static int Volume(const std::int16_t* samples, std::size_t count);
};

}  // namespace drillbook::platform
