/*
 * Runs the setting parsers over tables of input and expected output, and checks the shuffle by
 * counting its results over thousands of calls. Table rows carry a name that is printed on
 * failure, and the loops use EXPECT, so one bad row does not hide the rows after it. The tests
 * share no state: collections, lists and random generators are built inside the test that uses
 * them.
 */
#include "config/SettingParsers.h"

#include <gtest/gtest.h>

#include "ChiSquare.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace drillbook {
namespace {

TEST(GetSetting, FindsKeysInAnyLetterCaseAndGivesEmptyTextForAMissingOne) {
    SettingsCollection settings;
    settings.Set("width", "640");
    settings.Set("InitPic", "start.bmp");
    EXPECT_EQ(GetSetting(settings, "WIDTH"), "640");
    EXPECT_EQ(GetSetting(settings, "initpic"), "start.bmp");
    EXPECT_EQ(GetSetting(settings, "height"), "");
    EXPECT_EQ(GetSetting(SettingsCollection(), "width"), "");
}

TEST(FontIndex, MatchesTheLowerCasedNameExactlyAndFallsBackToOne) {
    struct Case {
        const char* name;
        std::string font;
        std::int16_t expected;
    };
    // Index 1 is both the entry for arial and the answer for a name that is not found, so the rows
    // for "arial " and "Helvetica" show the fallback. Blanks belong to the name: one trailing
    // blank is enough to miss.
    const std::vector<Case> cases = {
        {"first of the table", "arial", 1},
        {"courier is not courier new", "courier", 2},
        {"name with a blank", "courier new", 3},
        {"any letter case", "Times New Roman", 13},
        {"shouting", "TIMES NEW ROMAN", 13},
        {"last of the table", "Wingdings", 14},
        {"ms sans serif", "MS Sans Serif", 7},
        {"leading blank matches nothing", " times new roman", 1},
        {"trailing blank matches nothing", "arial ", 1},
        {"unknown font", "Helvetica", 1},
        {"empty name", "", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FontIndex(c.font), c.expected) << c.name;
    }
}

TEST(ParseRgb, ReadsRedGreenBlueComponentsAndGivesBlackForAnythingMalformed) {
    struct Case {
        const char* name;
        std::string text;
        Color expected;
    };
    // The expected colour packs red + 256 * green + 65536 * blue: 0, 128, 255 gives 32768 +
    // 16711680 = 16744448. The first four characters and the last one are dropped unread, counted
    // as characters and not as bytes, so "rgbé(1,2,3)" leaves "(1,2,3"; "(1" does not begin with a
    // number and counts 0, which gives 2 * 256 + 3 * 65536. A component that fails makes the whole
    // colour 0, while an empty middle one just counts 0.
    const std::vector<Case> cases = {
        {"pure red", "rgb(255,0,0)", 255},
        {"blanks around every number", "rgb( 0 , 128 , 255 )", 16744448},
        {"missing blue counts zero", "rgb(255,0)", 255},
        {"only red", "rgb(7)", 7},
        {"fourth component fails", "rgb(1,2,3,4)", 0},
        {"empty part after a trailing comma fails", "rgb(1,2,)", 0},
        {"empty text", "", 0},
        {"shorter than five characters", "rgb(", 0},
        {"nothing between the brackets", "rgb()", 0},
        {"component above 255 counts 255", "rgb(300,0,0)", 255},
        {"capital prefix is not looked at", "RGB(0,0,1)", 65536},
        {"any prefix and closing character", "xyz:1,2,3]", 1 + 2 * 256 + 3 * 65536},
        {"negative component fails", "rgb(-1,0,0)", 0},
        {"component beyond sixteen bits fails", "rgb(40000,0,0)", 0},
        {"blanks inside a number are skipped", "rgb(1 2,0,0)", 12},
        {"component read up to its first non-digit", "rgb(12px,3,0)", 12 + 3 * 256},
        {"component without a number is zero", "rgb(red,1,0)", 256},
        {"empty middle component is zero", "rgb(1,,3)", 1 + 3 * 65536},
        {"fraction rounds half to even", "rgb(2.5,3.5,0)", 2 + 4 * 256},
        {"hexadecimal component", "rgb(&HFF,&H10,0)", 255 + 16 * 256},
        {"sixteen-bit hexadecimal pattern is negative", "rgb(&HFFFF,0,0)", 0},
        {"hexadecimal beyond thirty-two bits fails", "rgb(&H123456789,0,0)", 0},
        {"multi-byte character counts once", "rgb\u00e9(1,2,3)", 2 * 256 + 3 * 65536},
        {"multi-byte prefix of four characters", "\u00e9\u00e9\u00e9\u00e91,2,3)",
         1 + 2 * 256 + 3 * 65536},
        {"multi-byte closing character", "rgb(1,2,3\u20ac", 1 + 2 * 256 + 3 * 65536},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseRgb(c.text), c.expected) << c.name << ": [" << c.text << "]";
    }
}

TEST(SplitList, SplitsAtCommasTrimmingEachPart) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> parts;
    };
    // Empty parts between commas are kept, but nothing is added for the end of the text after a
    // final comma: ",," gives two empty parts, not three.
    const std::vector<Case> cases = {
        {"two parts with a blank", "Help, notes.txt", {"Help", "notes.txt"}},
        {"empty middle part stays", "a,,b", {"a", "", "b"}},
        {"trailing comma adds nothing", "a,", {"a"}},
        {"leading comma gives an empty first part", ",a", {"", "a"}},
        {"single blank gives one empty part", " ", {""}},
        {"blanks around every part", "  x  ,  y  ,  z  ", {"x", "y", "z"}},
        {"blanks inside a part stay", "Culture Tips, tickets.htm", {"Culture Tips", "tickets.htm"}},
        {"only commas", ",,", {"", ""}},
        {"comma and blanks", ", ", {""}},
        {"tabs are not trimmed", "\ta\t", {"\ta\t"}},
    };
    for (const auto& c : cases) {
        // Six old entries outnumber the parts of the longest row, so a call that wrote over the
        // front without shortening the list would leave old words behind and fail.
        std::vector<std::string> list = {"old", "entries", "here", "and", "more", "still"};
        const std::int16_t count = SplitList(c.text, list);
        EXPECT_EQ(count, static_cast<std::int16_t>(c.parts.size())) << c.name;
        EXPECT_EQ(list, c.parts) << c.name;
    }
}

TEST(SplitList, EmptyTextGivesZeroAndLeavesTheListAsItWas) {
    std::vector<std::string> list = {"kept", "as", "is"};
    EXPECT_EQ(SplitList("", list), 0);
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "as", "is"}));
}

bool IsPermutationOfIndexes(const std::vector<std::int16_t>& values) {
    // Sorting a copy and comparing it with 0 to n - 1 catches both lost and repeated values: {2,
    // 0, 0, 3} sorts to {0, 0, 2, 3} and fails against {0, 1, 2, 3}.
    std::vector<std::int16_t> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int16_t> indexes(values.size());
    std::iota(indexes.begin(), indexes.end(), std::int16_t{0});
    return sorted == indexes;
}

TEST(ShuffleIndices, LeavesAOneElementArrayAlone) {
    RandomGenerator generator(1);
    std::vector<std::int16_t> one = {5};
    ShuffleIndices(one, generator);
    EXPECT_EQ(one, std::vector<std::int16_t>{5});
}

TEST(ShuffleIndices, AlwaysYieldsAPermutationAndReachesEveryOrder) {
    RandomGenerator generator;  // from std::random_device, as in the product
    std::set<std::vector<std::int16_t>> seen;
    for (int run = 0; run < 2000; ++run) {
        std::vector<std::int16_t> values = {0, 1, 2, 3};
        ShuffleIndices(values, generator);
        ASSERT_TRUE(IsPermutationOfIndexes(values));
        seen.insert(values);
    }
    // 24 orders, 2000 draws: missing one by chance has a probability far below 1e-30.
    EXPECT_EQ(seen.size(), 24u);
}

TEST(ShuffleIndices, PermutesTheValuesGivenNotTheirIndexes) {
    RandomGenerator generator(2);
    // A repeated value, a negative one and two above the array size cannot be mistaken for a
    // permutation of the indexes 0 to 4.
    std::vector<std::int16_t> values = {40, -7, 40, 13, 99};
    ShuffleIndices(values, generator);
    std::vector<std::int16_t> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int16_t>{-7, 13, 40, 40, 99}));
}

// Consecutive calls, as the parser makes them for neighbouring questions: every order equally
// likely, every value at every place equally often, and where value 0 lands in one call tells
// nothing about where it lands in the next.
TEST(ShuffleIndices, GivesUniformOrdersIndependentOfThePreviousCall) {
    // A fixed seed keeps the draws the same from run to run, so the statistical checks below do
    // not fail now and then by chance.
    RandomGenerator generator(20261223);
    std::map<std::vector<std::int16_t>, long> orders;
    // Over 24000 runs each order is expected 1000 times, each cell of this table 6000 times and
    // each cell of the next about 1500 times.
    std::vector<std::vector<long>> places(4, std::vector<long>(4, 0));      // value, place
    std::vector<std::vector<long>> neighbours(4, std::vector<long>(4, 0));  // before, after
    int previous = -1;
    for (int run = 0; run < 24000; ++run) {
        std::vector<std::int16_t> values = {0, 1, 2, 3};
        ShuffleIndices(values, generator);
        ++orders[values];
        for (int place = 0; place < 4; ++place) ++places[values[place]][place];
        const int zero =
            static_cast<int>(std::find(values.begin(), values.end(), 0) - values.begin());
        if (previous >= 0) ++neighbours[previous][zero];
        previous = zero;
    }
    // The map holds an entry only for an order that came up. Without this check a missing order
    // would be absent from the counts instead of standing there as 0, and the uniformity test
    // would not see it.
    ASSERT_EQ(orders.size(), 24u);
    std::vector<long> counts;
    for (const auto& [order, count] : orders) counts.push_back(count);
    EXPECT_TRUE(statistics::FitsUniform(counts));
    for (const std::vector<long>& value : places) EXPECT_TRUE(statistics::FitsUniform(value));
    EXPECT_TRUE(statistics::FitsIndependence(neighbours));
}

TEST(ExpandNewlines, ReplacesEveryMarkerInAnyCaseWithALineBreak) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // A marker is the four characters +NL+, both plus signs included, and becomes a carriage
    // return and a line feed. In "++NL++" the outer signs are left over, which gives "+", the
    // break and "+"; two markers in a row need two plus signs between them.
    const std::vector<Case> cases = {
        {"marker between words", "a+NL+b", "a\r\nb"},
        {"small letters", "a+nl+b", "a\r\nb"},
        {"mixed case", "a+Nl+b+nL+c", "a\r\nb\r\nc"},
        {"marker alone", "+NL+", "\r\n"},
        {"two markers in a row", "+NL++NL+", "\r\n\r\n"},
        {"no marker", "  plain text  ", "  plain text  "},
        {"incomplete marker", "a+NL", "a+NL"},
        {"plus signs around a marker", "++NL++", "+\r\n+"},
        {"empty text", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExpandNewlines(c.text), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace drillbook
