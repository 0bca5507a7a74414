#include "config/Conversions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <system_error>

#include "support/Errors.h"

namespace drillbook {
namespace {

[[noreturn]] void TypeMismatch() { throw ConversionError("Type mismatch"); }
[[noreturn]] void Overflow() { throw ConversionError("Overflow"); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blanks allowed around a whole-text number.
bool IsSurroundingBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Blanks that the leading-number reading skips wherever they stand.
bool IsInnerBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWithHexPrefix(std::string_view s) {
    return s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h');
}

std::string_view TrimSurroundingBlanks(std::string_view s) {
    while (!s.empty() && IsSurroundingBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSurroundingBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The hexadecimal digits at the start of `digits` (all of them, or up to the first other
// character): their count and unsigned value. More than 32 bits of value overflows.
struct HexDigits {
    std::size_t count = 0;
    std::uint64_t value = 0;
};

HexDigits ReadHexDigits(std::string_view digits) {
    HexDigits result;
    for (const char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0) break;
        result.value = result.value * 16 + static_cast<std::uint64_t>(d);
        if (result.value > 0xFFFFFFFFu) Overflow();
        ++result.count;
    }
    return result;
}

// A hexadecimal value is the bit pattern of a signed integer of `bits` bits (16 or 32):
// &HFFFF is -1 in 16 bits and 65535 in 32. A value wider than the pattern overflows.
double HexPattern(std::uint64_t value, int bits) {
    if (bits == 16) {
        if (value > 0xFFFFu) Overflow();
        return static_cast<std::int16_t>(value);
    }
    return static_cast<std::int32_t>(value);
}

// The longest decimal number at the start of `s`: an optional sign, digits with an optional
// fraction (at least one digit in all), then an exponent when one with digits follows.
// Returns the length of that number, 0 when `s` does not start with one.
std::size_t ScanDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i < s.size() && IsDigit(s[i])) {
            while (i < s.size() && IsDigit(s[i])) ++i;
            end = i;
        }
    }
    return end;
}

// The decimal power of the leading digit of a scanned number that is too large or too small
// for a double: positive means too large.
long DecimalMagnitude(std::string_view number) {
    std::size_t i = 0;
    long integerDigits = 0;
    long fractionZeros = 0;
    bool significant = false;
    for (; i < number.size() && IsDigit(number[i]); ++i) {
        if (number[i] != '0') significant = true;
        if (significant) ++integerDigits;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && IsDigit(number[i]); ++i) {
            if (number[i] != '0') significant = true;
            if (!significant) ++fractionZeros;
        }
    }
    long exponent = 0;
    if (i < number.size()) {  // 'e' or 'E'
        ++i;
        bool negative = false;
        if (number[i] == '+' || number[i] == '-') negative = number[i++] == '-';
        for (; i < number.size(); ++i) {
            if (exponent < 1'000'000) exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return integerDigits > 0 ? integerDigits + exponent : exponent - fractionZeros;
}

// The value of a number that ScanDecimal accepted in full. Too large for a double overflows;
// too small reads as 0.
double DecimalValue(std::string_view number) {
    bool negative = false;
    if (number.front() == '+' || number.front() == '-') {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (DecimalMagnitude(number) > 0) Overflow();
        value = 0;
    } else if (error != std::errc() || end != number.data() + number.size()) {
        TypeMismatch();
    }
    return negative ? -value : value;
}

// The value of a text that must be a number as a whole; `hexBits` is the width of the
// integer that a hexadecimal number is the bit pattern of.
double WholeTextNumber(std::string_view text, int hexBits) {
    text = TrimSurroundingBlanks(text);
    if (StartsWithHexPrefix(text)) {
        const std::string_view digits = text.substr(2);
        const HexDigits hex = ReadHexDigits(digits);
        if (hex.count == 0 || hex.count != digits.size()) TypeMismatch();
        return HexPattern(hex.value, hexBits);
    }
    if (text.empty() || ScanDecimal(text) != text.size()) TypeMismatch();
    return DecimalValue(text);
}

// Rounds to the nearest whole number, halves to the even neighbour, whatever the floating
// point environment's rounding mode.
double RoundHalfEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;  // exact: both lie within one unit of each other
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole;
}

template <typename Int>
Int RoundToInt(double value) {
    if (!std::isfinite(value)) Overflow();
    const double rounded = RoundHalfEven(value);
    if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Int>::max())) {
        Overflow();
    }
    return static_cast<Int>(rounded);
}

bool EqualsIgnoringAsciiCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerWord[i]) return false;
    }
    return true;
}

}  // namespace

std::int16_t RoundToInt16(double value) { return RoundToInt<std::int16_t>(value); }

std::int32_t RoundToInt32(double value) { return RoundToInt<std::int32_t>(value); }

std::int16_t WholeNumber16(std::string_view text) {
    return RoundToInt16(WholeTextNumber(text, 16));
}

std::int32_t WholeNumber32(std::string_view text) {
    return RoundToInt32(WholeTextNumber(text, 32));
}

float RealNumber(std::string_view text) {
    const double value = WholeTextNumber(text, 32);
    // Values less than half a unit beyond the largest float still round to it.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::fabs(value) >= limit) Overflow();
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kMax, kMax));
}

bool YesNo(std::string_view text) {
    const std::string_view word = TrimSurroundingBlanks(text);
    if (EqualsIgnoringAsciiCase(word, "true")) return true;
    if (EqualsIgnoringAsciiCase(word, "false")) return false;
    return WholeTextNumber(word, 32) != 0.0;
}

double LeadingNumber(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (!IsInnerBlank(c)) compact.push_back(c);
    }
    const std::string_view s = compact;
    if (StartsWithHexPrefix(s)) {
        const HexDigits hex = ReadHexDigits(s.substr(2));
        if (hex.count == 0) return 0;
        // As a hexadecimal literal: up to four digits' worth a 16-bit pattern, else 32 bits.
        return HexPattern(hex.value, hex.value <= 0xFFFFu ? 16 : 32);
    }
    const std::size_t length = ScanDecimal(s);
    return length == 0 ? 0.0 : DecimalValue(s.substr(0, length));
}

}  // namespace drillbook
