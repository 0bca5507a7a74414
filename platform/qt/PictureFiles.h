#pragma once

#include <QImage>

#include <cstdint>
#include <string>

#include "screen/controls/Picture.h"

namespace drillbook::platform {

// The lesson's pictures, read through LessonFiles and decoded once: every control that shows
// the same file shares one decoded copy, the screen's picture object, which the Qt images
// handed out show without copying. A picture whose decoded pixels would take more than
// kPictureBudget is refused with a warning that names its size, so that a small file of huge
// dimensions cannot take the memory of the process.
class PictureFiles {
  public:
    static constexpr std::uint64_t kPictureBudget = 32ull * 1024 * 1024;
    // Decoded pictures kept for sharing while no control shows them any more.
    static constexpr std::uint64_t kCacheBudget = 64ull * 1024 * 1024;

    // The picture as a Qt image; a null image (after a warning) when it cannot be read.
    static QImage Image(const std::string& path);
    // The picture as the screen's picture object, shared by every caller while one holds it;
    // a cursor file's hot spot is kept. Throws Failure when it cannot be read.
    static PicturePtr Picture(const std::string& path);
    // Starts decoding the picture on a thread of the cache's pool, so that its first Image or
    // Picture finds it decoded or waits only for the rest of the decoding. A file that is
    // decoded or being decoded already, or cannot be read, is left alone.
    static void Prefetch(const std::string& path);
    // Runs the decodings started ahead to their end, then joins and deletes the pool's threads.
    // The component calls it when a tool is released, and the application's end when no tool
    // was; a later Prefetch starts a new pool.
    static void StopDecoding();
    // False (after a warning) when the file is a picture too large to decode; true for every
    // other file, pictures or not.
    static bool WithinBudget(const std::string& path);
};

}  // namespace drillbook::platform
