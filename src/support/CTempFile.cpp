/*
 * Turns sixteen bytes from an exchangeable source into one name of 32 hexadecimal digits. Each
 * request draws new bytes, cuts them into fields of four, two and two bytes and then eight single
 * ones, and joins the fields after padding each to its full width. A standard exception on the way
 * becomes an empty name, so callers have to check for that.
 */
#include "support/CTempFile.h"

#include <exception>
#include <random>
#include <utility>

namespace drillbook {
namespace {

std::array<std::uint8_t, 16> RandomDeviceBytes() {
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = device();
        for (std::size_t k = 0; k < 4; ++k) {
            // Takes the word apart from its low end: 0x11223344 is stored as 44, 33, 22, 11.
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
    }
    return bytes;
}

// Upper-case hexadecimal digits of `value`, without leading zeros.
std::string Hex(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    // Runs at least once, so zero gives "0" rather than empty text.
    do {
        digits.insert(digits.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return digits;
}

// `count` is at most 4, or the first bytes are shifted out; 0x12, 0x34 give 0x1234.
std::uint32_t BigEndian(const std::array<std::uint8_t, 16>& bytes, std::size_t first,
                        std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = first; i < first + count; ++i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

CTempFile::CTempFile() : CTempFile(RandomDeviceBytes) {}

CTempFile::CTempFile(RandomSource source) : source_(std::move(source)) {}

std::string CTempFile::CreateTempFileName() { return FormatGuid(); }

std::string CTempFile::FormatGuid() {
    try {
        const std::array<std::uint8_t, 16> bytes = source_();
        const auto padded = [](std::uint32_t value, std::int16_t width) {
            // 0x00AB gives "AB" and gets two zeros in front; unpadded, different bytes could yield
            // the same name.
            const std::string digits = Hex(value);
            return PadZeros(width, static_cast<std::int16_t>(digits.size())) + digits;
        };
        std::string name = padded(BigEndian(bytes, 0, 4), 8);
        name += padded(BigEndian(bytes, 4, 2), 4);
        name += padded(BigEndian(bytes, 6, 2), 4);
        // Every byte of Data4 as two digits, a single digit zero-padded.
        for (std::size_t i = 8; i < bytes.size(); ++i) name += padded(bytes[i], 2);
        return name;
    } catch (const std::exception&) {
        return std::string();
    }
}

std::string CTempFile::PadZeros(std::int16_t width, std::int16_t length) {
    return width > length ? std::string(static_cast<std::size_t>(width - length), '0')
                          : std::string();
}

}  // namespace drillbook
