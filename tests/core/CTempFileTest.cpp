/*
 * Checks how 16 generated bytes become a file name of 32 upper-case hexadecimal digits. The byte
 * source is a function handed to the constructor, so NameFrom can feed fixed bytes and compare
 * exact text. Without that argument the object draws its own bytes, and only the form and the
 * difference of the names can be checked.
 */
#include "support/CTempFile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace drillbook {
namespace {

using Bytes = std::array<std::uint8_t, 16>;

std::string NameFrom(const Bytes& bytes) {
    return CTempFile([bytes] { return bytes; }).CreateTempFileName();
}

// Bytes are written in array order, two digits each, so 0, 0, 0, 1 at the front gives 00000001.
TEST(CTempFile, RendersTheFourFieldsAtFullWidthInUpperCase) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"all zero bytes", {}, "00000000000000000000000000000000"},
        {"small Data1 keeps its leading zeros", {0, 0, 0, 1}, "00000001000000000000000000000000"},
        {"Data2 and Data3 with their top bits set stay unsigned",
         {0, 0, 0, 0, 0x80, 0x00, 0xFF, 0xFE},
         "0000000080"
         "00FFFE"
         "0000000000000000"},
        {"Data4 bytes of 7 and 0 give 07 and 00",
         {0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0x0A, 0xAB, 0x10, 0x99, 0xF0, 0x01},
         "0000000000000000"
         "0700"
         "0AAB"
         "1099"
         "F001"},
        {"every byte in order",
         {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x0F, 0xED, 0xCB, 0xA9, 0x87, 0x65, 0x43,
          0x21},
         "123456789ABCDEF00FEDCBA987654321"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameFrom(c.bytes), c.expected) << c.name;
    }
}

TEST(CTempFile, GivesEmptyTextWhenTheGeneratorFails) {
    // The return type is spelled out because a body that only throws would otherwise deduce void.
    CTempFile failing([]() -> Bytes { throw std::runtime_error("no entropy"); });
    EXPECT_EQ(failing.CreateTempFileName(), "");
}

TEST(CTempFile, DrawsDifferentNamesOfHexadecimalDigitsFromTheSystem) {
    CTempFile tempFile;
    const std::string first = tempFile.CreateTempFileName();
    const std::string second = tempFile.CreateTempFileName();
    // The third name comes from a separate object, so being different cannot rest on state kept
    // within one.
    const std::string third = CTempFile().CreateTempFileName();
    for (const std::string& name : {first, second, third}) {
        ASSERT_EQ(name.size(), 32u);
        EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
    }
    EXPECT_NE(first, second);
    EXPECT_NE(first, third);
    EXPECT_NE(second, third);
}

}  // namespace
}  // namespace drillbook
