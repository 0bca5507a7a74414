/*
 * Checks that the UTF-8 helpers count and cut whole characters, not bytes, and that asking to drop
 * more characters than the text holds throws Failure.
 */
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Errors.h"

namespace drillbook {
namespace {

TEST(CodePointCount, CountsCharactersNotBytes) {
    EXPECT_EQ(CodePointCount(""), 0u);
    EXPECT_EQ(CodePointCount("abc"), 3u);
    EXPECT_EQ(CodePointCount("caf\u00e9"), 4u);
    // Three bytes and then four: a byte count would give 7.
    EXPECT_EQ(CodePointCount("\u20ac\U0001F600"), 2u);
    // A stray continuation byte counts as a character of its own.
    EXPECT_EQ(CodePointCount("\x80"), 1u);
}

TEST(DropFirstAndLast, DropsOneCharacterAtEachEnd) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"quoted words", "\"Choose a set\"", "Choose a set"},
        {"two characters give empty text", "\"\"", ""},
        {"multi-byte ends", "\u00abJa\u00bb", "Ja"},
        {"multi-byte middle kept", "'\u00fcber'", "\u00fcber"},
        {"four-byte ends", "\U0001F600x\U0001F600", "x"},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ lets the later cases run after a mismatch, so the name tells which one failed.
        EXPECT_EQ(DropFirstAndLast(c.text), c.expected) << c.name;
    }
}

TEST(DropFirstAndLast, FailsOnFewerThanTwoCharacters) {
    EXPECT_THROW(DropFirstAndLast("x"), Failure);
    // Two bytes but one character, so a length check on bytes would wrongly accept it.
    EXPECT_THROW(DropFirstAndLast("\u00e9"), Failure);
    EXPECT_THROW(DropFirstAndLast(""), Failure);
}

TEST(DropCodePoints, DropsTheGivenNumbersOfCharacters) {
    EXPECT_EQ(DropCodePoints("rgb(1,2,3)", 4, 1), "1,2,3");
    // The four dropped characters take eight bytes.
    EXPECT_EQ(DropCodePoints("\u00e9\u00e9\u00e9\u00e9x\u00e9", 4, 1), "x");
    // Dropping exactly all three characters is allowed and leaves empty text.
    EXPECT_EQ(DropCodePoints("abc", 3, 0), "");
    // Each count fits alone, but 2 + 2 exceeds the three characters.
    EXPECT_THROW(DropCodePoints("abc", 2, 2), Failure);
}

}  // namespace
}  // namespace drillbook
