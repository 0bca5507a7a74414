/*
 * Adds seeded Gaussian noise to 16-bit samples in place; each call carries on the generator's
 * sequence where the last one ended.
 */
#include "platform/recognizer/NoiseFloor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drillbook::platform {

NoiseFloor::NoiseFloor() : generator_(1), noise_(0.0, kRms) {}

void NoiseFloor::AddTo(std::int16_t* samples, std::size_t count) {
    constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
    for (std::size_t i = 0; i < count; ++i) {
        const double noisy = std::round(samples[i] + noise_(generator_));
        // Near full scale the sum can leave the 16-bit range: 32760 + 30 is held at 32767.
        samples[i] = static_cast<std::int16_t>(std::clamp(noisy, kLowest, kHighest));
    }
}

}  // namespace drillbook::platform
