#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include <drillbook/tool/WindowHandle.h>

namespace drillbook {

// A colour: red + 256 * green + 65536 * blue.
using Color = std::uint32_t;

// Opaque handles of the platform layer; the core only passes them on.
using CursorHandle = void*;

class Picture;
// The bitmap behind a picture, as handed to the picture clip.
using BitmapHandle = const Picture*;

// Button states of a button panel.
namespace ButtonState {
inline constexpr std::int16_t Up = 0;
inline constexpr std::int16_t Down = 1;
inline constexpr std::int16_t Off = 3;
}  // namespace ButtonState

// Values of the application's mouse pointer.
namespace MousePointer {
inline constexpr std::int16_t Default = 0;
inline constexpr std::int16_t Hourglass = 11;
inline constexpr std::int16_t Custom = 99;
}  // namespace MousePointer

// Identifiers of the standard cursors.
namespace StandardCursor {
inline constexpr std::int32_t Arrow = 32512;
inline constexpr std::int32_t Wait = 32514;
}  // namespace StandardCursor

// Window style bits that the tool changes when it joins the host's MDI area.
namespace WindowStyle {
inline constexpr std::uint32_t Child = 0x40000000u;
inline constexpr std::uint32_t ExMdiChild = 0x00000040u;
inline constexpr std::uint32_t ExAppWindow = 0x00040000u;
}  // namespace WindowStyle

// Bit of the recogniser's state word that is set while it captures.
inline constexpr std::int32_t kRecognizerCapturing = 4096;

// Calls an event handler when one is connected.
template <typename Handler, typename... Args>
void Raise(const Handler& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace drillbook
