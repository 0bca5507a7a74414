/*
 * Forwards each read to the wrapped source and stamps the clock after it returns, whether it
 * succeeded or not.
 */
#include "platform/recognizer/TimedAudioSource.h"

namespace drillbook::platform {

bool TimedAudioSource::Read(std::int16_t* samples, std::size_t count) {
    const bool read = source_.Read(samples, count);
    lastRead_ = std::chrono::steady_clock::now();
    return read;
}

}  // namespace drillbook::platform
