#pragma once

namespace drillbook::platform {

// The tool window's width and height in pixels stay within these: a smaller window cannot be
// used, a larger one would take the memory of its picture and of the host's backing store
// (4096 x 4096 pixels: 64 MiB each).
inline constexpr int kMinWindowPixels = 16;
inline constexpr int kMaxWindowPixels = 4096;

}  // namespace drillbook::platform
