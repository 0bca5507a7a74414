/*
 * Rates a block of samples for a level meter, with silence and an empty block both giving 0.
 */
#include "platform/audio/LevelMeter.h"

#include <algorithm>
#include <cmath>

namespace drillbook::platform {

int LevelMeter::Volume(const std::int16_t* samples, std::size_t count) {
    if (count == 0) return 0;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double value = samples[i] / 32768.0;
        sum += value * value;
    }
    const double rms = std::sqrt(sum / static_cast<double>(count));
    if (rms <= 0.0) return 0;
    const double decibels = 20.0 * std::log10(rms);
    // An RMS of 0.1 is -20 dB: 40 of the 60 dB range, so 67 after rounding.
    const double scaled = (decibels - kFloorDecibels) / -kFloorDecibels * 100.0;
    return static_cast<int>(std::lround(std::clamp(scaled, 0.0, 100.0)));
}

}  // namespace drillbook::platform
