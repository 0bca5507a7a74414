#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace drillbook {

// Makes file names that are unique across machines and time: 32 upper-case hexadecimal
// digits of a fresh 128-bit random identifier, without braces, hyphens, folder or extension.
class CTempFile {
  public:
    // Sixteen random bytes; throws when no randomness is available.
    using RandomSource = std::function<std::array<std::uint8_t, 16>()>;

    // Draws from std::random_device.
    CTempFile();
    // Draws from `source` (tests give fixed bytes or a failing source).
    explicit CTempFile(RandomSource source);

    // A fresh name, or empty text when the generator fails.
    std::string CreateTempFileName();

  private:
    // The identifier's fields: Data1 from bytes 0 to 3 and Data2, Data3 from bytes 4 to 7, each
    // most significant byte first, then the eight bytes of Data4; so the name is the bytes'
    // digits in order.
    std::string FormatGuid();
    // (width - length) zero digits.
    static std::string PadZeros(std::int16_t width, std::int16_t length);

    RandomSource source_;
};

}  // namespace drillbook
