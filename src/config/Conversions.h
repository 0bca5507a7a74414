#pragma once

#include <cstdint>
#include <string_view>

namespace drillbook {

// Text to value conversions of the settings. The whole text must be a number: blanks around
// it, a sign, a fraction, an exponent and the &H hexadecimal prefix are allowed; whole numbers
// are rounded to the nearest, halves to the even neighbour. Anything else, or a value out of
// range, throws ConversionError ("Type mismatch" or "Overflow").
// A hexadecimal number is the bit pattern of the integer being read: "&HFFFF" is -1 as a
// 16-bit number and 65535 as a 32-bit one; a real number and yes/no read it in 32 bits.
// A fraction is read as a double first and then rounded.
std::int16_t WholeNumber16(std::string_view text);
std::int32_t WholeNumber32(std::string_view text);
// Single precision.
float RealNumber(std::string_view text);
// "true" or "false" in any letter case, or a number (0 = false).
bool YesNo(std::string_view text);

// Reads the number at the start of `text`: blanks inside it are skipped, an optional sign,
// digits, fraction and exponent (or &H and hexadecimal digits); reading stops at the first
// character that cannot continue the number. No number at all gives 0. A hexadecimal number
// of up to four digits' value is a 16-bit pattern ("&HFFFF" is -1), a wider one 32 bits; more
// than 32 bits, or a decimal number beyond the range of a double, throws ConversionError.
double LeadingNumber(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour, and checks the 16-bit
// range (ConversionError outside it).
std::int16_t RoundToInt16(double value);
std::int32_t RoundToInt32(double value);

}  // namespace drillbook
