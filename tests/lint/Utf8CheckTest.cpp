/*
 * Checks NonUtf8Bytes against a table of short texts, each listed with the bytes it must report.
 * Every row becomes one test named after it, which compares the number of reports first and then
 * line, column and value in order. Lines and columns count from 1, columns in bytes, and a line
 * gives at most one report.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utf8Check.h"

namespace drillbook::lint {
namespace {

struct Utf8Row {
    const char* name;
    std::string text;
    // The first bad byte of each line: line, column, value.
    std::vector<BadByte> expected;
};

void PrintTo(const Utf8Row& row, std::ostream* os) { *os << row.name; }

class NonUtf8BytesTest : public ::testing::TestWithParam<Utf8Row> {};

TEST_P(NonUtf8BytesTest, FindsTheFirstBadByteOfEachLine) {
    const Utf8Row& row = GetParam();
    const std::vector<BadByte> found = NonUtf8Bytes(row.text);
    ASSERT_EQ(found.size(), row.expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].line, row.expected[i].line) << i;
        EXPECT_EQ(found[i].column, row.expected[i].column) << i;
        EXPECT_EQ(found[i].value, row.expected[i].value) << i;
    }
}

// The text of "one_on_each_line" is split after \xE9 because a hex escape takes in every hex digit
// that follows, so a "b" right behind it would join the number. In "sequence_cut_at_the_end" eight
// letters come first, so the lead byte of the cut sequence is reported at column 9.
const Utf8Row kRows[] = {
    {"empty", "", {}},
    {"ascii_lines", "plain text\nover two lines\n", {}},
    {"valid_sequences", "caf\xC3\xA9, \xE2\x82\xAC 5, \xF0\x9F\x98\x80\n", {}},
    {"latin_1_byte", "abc\xE9\n", {{1, 4, 0xE9}}},
    // Long runs of ASCII before the byte, across lines.
    {"after_long_lines", "0123456789\nabcdefghijklmnop\n0123456789ABCDEF\xFFtail", {{3, 17, 0xFF}}},
    {"two_on_one_line", "\xE9\xE9 and \xE9\n", {{1, 1, 0xE9}}},
    {"one_on_each_line",
     "a\xE9\n\xE9"
     "b\nclean\nxyz\x80",
     {{1, 2, 0xE9}, {2, 1, 0xE9}, {4, 4, 0x80}}},
    {"column_counts_bytes", "\xC3\xA9\xFF", {{1, 3, 0xFF}}},
    {"sequence_cut_at_the_end", "abcdefgh\xE2\x82", {{1, 9, 0xE2}}},
    {"line_end_on_a_word_boundary", "abcdefg\n\x80", {{2, 1, 0x80}}},
    {"overlong_form", "ok \xC0\xAF", {{1, 4, 0xC0}}},
    {"surrogate", "\xED\xA0\x80", {{1, 1, 0xED}}},
    {"crlf_lines", "a\r\n\xE9\r\n", {{2, 1, 0xE9}}},
};

INSTANTIATE_TEST_SUITE_P(Texts, NonUtf8BytesTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::lint
