/*
 * Checks how text is turned into numbers and yes/no values, and how doubles are rounded to whole
 * numbers. Each text test hands a table of rows and a small lambda around the conversion to one
 * shared loop, which compares either the value or the message of the thrown ConversionError. The
 * whole-number, real and yes/no conversions need the entire text to be valid, while the
 * leading-number one takes what it can from the start. The last test passes doubles directly,
 * without text.
 */
#include "config/Conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/Errors.h"

namespace drillbook {
namespace {

// One conversion case: the text and the value, or std::nullopt with the error's description.
template <typename T>
struct Row {
    const char* name;
    // Holds its own string because some rows build their text, such as a 1 followed by 400 zeros
    // and e-10.
    std::string text;
    std::optional<T> expected;
    // Must be set whenever expected is std::nullopt: EXPECT_STREQ treats a null pointer as
    // different from every string, so a row that forgets it fails.
    const char* error = nullptr;
};

// The EXPECT macros do not leave the function, so one bad row does not hide the next. An exception
// other than ConversionError is not caught here and ends the test with the later rows unread.
template <typename T, typename Convert>
void CheckRows(const std::vector<Row<T>>& rows, Convert convert) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Asks whether a value is present, not what it is, so a Row<bool> that expects false still
        // takes this branch.
        if (row.expected) {
            EXPECT_EQ(convert(row.text), *row.expected) << "text [" << row.text << "]";
        } else {
            try {
                convert(row.text);
                ADD_FAILURE() << "no ConversionError for [" << row.text << "]";
            } catch (const ConversionError& e) {
                EXPECT_STREQ(e.what(), row.error) << "text [" << row.text << "]";
            }
        }
    }
}

constexpr const char* kMismatch = "Type mismatch";
constexpr const char* kOverflow = "Overflow";

// Rounding comes before the range check: 32767.4 becomes 32767 and passes, 32767.5 goes to the
// even 32768 and overflows, and -32768.5 goes to the even -32768 and passes. Hexadecimal digits
// form a sixteen-bit pattern, so &H8000 is -32768, and leading zeros do not count towards the
// width. A 1 with 400 zeros and e-10 is 10 to the power 390, beyond even a double.
TEST(WholeNumber16, ReadsWholeTextNumbersRoundedHalvesToEvenWithinSixteenBits) {
    const std::vector<Row<std::int16_t>> rows = {
        {"plain number", "42", 42},
        {"negative number", "-17", -17},
        {"explicit plus sign", "+8", 8},
        {"blanks around", "  12 \t", 12},
        {"half rounds down to even", "2.5", 2},
        {"half rounds up to even", "3.5", 4},
        {"negative half rounds to even", "-2.5", -2},
        {"negative odd half", "-3.5", -4},
        {"fraction below half", "2.49", 2},
        {"fraction above half", "2.51", 3},
        {"fraction without integer digits", ".5", 0},
        {"point without fraction digits", "7.", 7},
        {"exponent", "1e2", 100},
        {"upper-case exponent with sign", "15E-1", 2},
        {"exponent with plus sign", "2.5e+1", 25},
        {"tiny exponent reads as zero", "1e-400", 0},
        {"hexadecimal", "&H10", 16},
        {"hexadecimal in small letters", "&hff", 255},
        {"hexadecimal all ones is minus one", "&HFFFF", -1},
        {"hexadecimal top bit is the sign", "&H8000", -32768},
        {"hexadecimal with leading zeros", "&H00000010", 16},
        {"largest", "32767", 32767},
        {"smallest", "-32768", -32768},
        {"just below the largest after rounding", "32767.4", 32767},
        {"half below the smallest rounds to even", "-32768.5", -32768},
        {"one past the largest", "32768", std::nullopt, kOverflow},
        {"one past the smallest", "-32769", std::nullopt, kOverflow},
        {"half past the largest rounds up out of range", "32767.5", std::nullopt, kOverflow},
        {"hexadecimal wider than sixteen bits", "&H10000", std::nullopt, kOverflow},
        {"hexadecimal wider than thirty-two bits", "&H100000000", std::nullopt, kOverflow},
        {"huge exponent", "1e400", std::nullopt, kOverflow},
        {"too many digits despite a negative exponent", "1" + std::string(400, '0') + "e-10",
         std::nullopt, kOverflow},
        {"many leading zeros", std::string(400, '0') + "5", 5},
        {"empty text", "", std::nullopt, kMismatch},
        {"only blanks", "   ", std::nullopt, kMismatch},
        {"a word", "twelve", std::nullopt, kMismatch},
        {"number followed by a word", "12px", std::nullopt, kMismatch},
        {"blank inside the number", "1 2", std::nullopt, kMismatch},
        {"sign alone", "-", std::nullopt, kMismatch},
        {"point alone", ".", std::nullopt, kMismatch},
        {"exponent without digits", "1e", std::nullopt, kMismatch},
        {"exponent without mantissa", "e5", std::nullopt, kMismatch},
        {"two signs", "--1", std::nullopt, kMismatch},
        {"prefix without hexadecimal digits", "&H", std::nullopt, kMismatch},
        {"hexadecimal with a bad digit", "&H1G", std::nullopt, kMismatch},
        {"sign before hexadecimal", "-&H10", std::nullopt, kMismatch},
        {"infinity is not a number", "inf", std::nullopt, kMismatch},
        {"nan is not a number", "nan", std::nullopt, kMismatch},
        {"thousands separator", "1,000", std::nullopt, kMismatch},
    };
    CheckRows(rows, [](const std::string& text) { return WholeNumber16(text); });
}

// The width of the target decides the sign of a hexadecimal pattern: the top bit of &HFFFF is the
// sign in sixteen bits but not in thirty-two, so eight F digits are needed for -1. &HFF0000 is 255
// * 65536 = 16711680.
TEST(WholeNumber32, ReadsTheSameTextRulesWithinThirtyTwoBits) {
    const std::vector<Row<std::int32_t>> rows = {
        {"beyond sixteen bits", "40000", 40000},
        {"largest", "2147483647", 2147483647},
        {"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"half rounds to even", "100000.5", 100000},
        {"exponent", "1.5e6", 1500000},
        {"sixteen-bit pattern is positive in thirty-two bits", "&HFFFF", 65535},
        {"hexadecimal all ones is minus one", "&HFFFFFFFF", -1},
        {"colour blue", "&HFF0000", 16711680},
        {"one past the largest", "2147483648", std::nullopt, kOverflow},
        {"one past the smallest", "-2147483649", std::nullopt, kOverflow},
        {"hexadecimal wider than thirty-two bits", "&H1FFFFFFFF", std::nullopt, kOverflow},
        {"empty text", "", std::nullopt, kMismatch},
        {"a word", "red", std::nullopt, kMismatch},
    };
    CheckRows(rows, [](const std::string& text) { return WholeNumber32(text); });
}

// The limit is that of float: 1e39 would fit a double but overflows here. The text 3.4028234e38 is
// nearest to the largest float, so it must still pass.
TEST(RealNumber, ReadsSinglePrecisionWithTheSameTextRules) {
    const std::vector<Row<float>> rows = {
        {"fraction", "1.5", 1.5f},
        {"blanks and sign", " -0.25 ", -0.25f},
        {"exponent", "2.5e3", 2500.0f},
        {"hexadecimal", "&H20", 32.0f},
        {"largest float", "3.4028234e38", std::numeric_limits<float>::max()},
        {"beyond the float range", "1e39", std::nullopt, kOverflow},
        {"beyond the negative float range", "-1e39", std::nullopt, kOverflow},
        {"empty text", "", std::nullopt, kMismatch},
        {"a word", "fast", std::nullopt, kMismatch},
    };
    CheckRows(rows, [](const std::string& text) { return RealNumber(text); });
}

// Text that is neither of the two words is read as a number, and a number other than zero is true.
// It must not be rounded to a whole number first, or 0.4 would become 0 and read as false.
TEST(YesNo, ReadsTrueAndFalseInAnyCaseOrANumber) {
    const std::vector<Row<bool>> rows = {
        {"true", "true", true},
        {"false", "false", false},
        {"capital true", "True", true},
        {"shouting false", "FALSE", false},
        {"blanks around the word", "  tRuE ", true},
        {"zero", "0", false},
        {"one", "1", true},
        {"minus one", "-1", true},
        {"a fraction is not zero", "0.4", true},
        {"zero as a fraction", "0.0", false},
        {"hexadecimal zero", "&H0", false},
        {"yes is not a yes/no value", "yes", std::nullopt, kMismatch},
        {"word with a blank inside", "tr ue", std::nullopt, kMismatch},
        {"empty text", "", std::nullopt, kMismatch},
    };
    CheckRows(rows, [](const std::string& text) { return YesNo(text); });
}

// Blanks are dropped even between digits, so 1 2 3 reads as 123, where WholeNumber16 rejects 1 2.
// Reading stops where the number cannot go on, and an exponent mark counts only with digits after
// it: 1.5e2x gives 150 but 7e gives 7. Text without a number gives 0 instead of a mismatch; the
// errors expected here are overflows.
TEST(LeadingNumber, ReadsTheNumberAtTheStartSkippingBlanksAnywhere) {
    const std::vector<Row<double>> rows = {
        {"plain number", "255", 255.0},
        {"blanks around", "  12  ", 12.0},
        {"blanks inside the digits", "1 2 3", 123.0},
        {"blank between sign and digits", "- 5", -5.0},
        {"stops at a word", "12abc", 12.0},
        {"stops at a second point", "1.2.3", 1.2},
        {"fraction and exponent", "1.5e2x", 150.0},
        {"exponent without digits is left out", "7e", 7.0},
        {"exponent sign without digits is left out", "7e+", 7.0},
        {"plus sign", "+9", 9.0},
        {"fraction without integer digits", ".5", 0.5},
        {"hexadecimal", "&H1F", 31.0},
        {"hexadecimal stops at a non-digit", "&HFFz", 255.0},
        {"sixteen-bit hexadecimal pattern", "&HFFFF", -1.0},
        {"wider hexadecimal", "&H10000", 65536.0},
        {"prefix without digits", "&H", 0.0},
        {"no number at all", "abc", 0.0},
        {"empty text", "", 0.0},
        {"two signs", "--5", 0.0},
        {"hexadecimal beyond thirty-two bits", "&H123456789", std::nullopt, kOverflow},
        {"beyond the double range", "1e999", std::nullopt, kOverflow},
    };
    CheckRows(rows, [](const std::string& text) { return LeadingNumber(text); });
}

// The range applies to the rounded value: -2147483648.4 rounds to the smallest 32-bit number and
// passes, while 2147483647.5 goes to the even 2147483648 and throws.
TEST(RoundToInt, RoundsHalvesToEvenAndChecksTheRange) {
    EXPECT_EQ(RoundToInt16(0.5), 0);
    EXPECT_EQ(RoundToInt16(1.5), 2);
    EXPECT_EQ(RoundToInt16(-0.5), 0);
    EXPECT_EQ(RoundToInt16(-1.5), -2);
    EXPECT_EQ(RoundToInt16(-32768.0), -32768);
    EXPECT_THROW(RoundToInt16(32768.0), ConversionError);
    // NaN compares false with both limits, so a check that looks only for values below or above
    // the range would let it through to an integer cast, which is undefined behaviour for it.
    EXPECT_THROW(RoundToInt16(std::numeric_limits<double>::quiet_NaN()), ConversionError);
    EXPECT_THROW(RoundToInt16(std::numeric_limits<double>::infinity()), ConversionError);
    EXPECT_EQ(RoundToInt32(2147483646.5), 2147483646);
    EXPECT_EQ(RoundToInt32(-2147483648.4), std::numeric_limits<std::int32_t>::min());
    EXPECT_THROW(RoundToInt32(2147483647.5), ConversionError);
}

}  // namespace
}  // namespace drillbook
