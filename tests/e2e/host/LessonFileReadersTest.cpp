/*
 * Checks how the text files of a lesson become data: settings text turns into a lookup by key with
 * a list of warnings, and rules text into a list of lines. The readers get their text from memory,
 * so no test here touches the disk, and the file name passed beside it shows up in the warnings.
 * Settings are trimmed and tolerant, while rules lines keep their blanks. Both cut text that is
 * too long at a whole character and warn about it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <drillbook/lessonfolder/LessonFileReaders.h>

namespace drillbook::host {
namespace {

TEST(SettingsText, TakesKeysAndValuesTrimmedWithEverythingAfterTheFirstEquals) {
    // Only the first equals sign splits a line, so the caption keeps the one inside it, and its
    // quotes as well. Blanks and tabs round the key and the value go.
    const auto contents = ReadSettingsText(
        "WIDTH = 640\n"
        "label(0).caption= \"Choose = a set\"  \n"
        "\tsr.absolutetimeout\t=\t12.5\n"
        "empty=\n",
        "settings.ini");
    EXPECT_TRUE(contents.warnings.empty());
    EXPECT_EQ(contents.settings->Count(), 4u);
    // Keys are looked up without regard to case: WIDTH is found as width, and label(0).caption as
    // LABEL(0).CAPTION.
    EXPECT_EQ(contents.settings->Item("width"), "640");
    EXPECT_EQ(contents.settings->Item("LABEL(0).CAPTION"), "\"Choose = a set\"");
    EXPECT_EQ(contents.settings->Item("sr.absolutetimeout"), "12.5");
    // A key with nothing after its equals sign is still an entry, which is why the count above is
    // 4 and not 3.
    EXPECT_EQ(contents.settings->Item("empty"), "");
}

TEST(SettingsText, IgnoresCommentsAndBlankLinesAndAcceptsBomAndCrLf) {
    // The byte order mark has to go before the line is judged, or the first line would not start
    // with # and would draw a warning. The indented comment holds an equals sign, so it would
    // become a key if the blanks before its # were not skipped.
    const auto contents = ReadSettingsText(
        "\xEF\xBB\xBF# window\r\n"
        "; another comment\r\n"
        "   \r\n"
        "  # indented comment=not a key\r\n"
        "toolbar=toolbar.txt\r\n",
        "settings.ini");
    EXPECT_TRUE(contents.warnings.empty());
    EXPECT_EQ(contents.settings->Count(), 1u);
    EXPECT_EQ(contents.settings->Item("toolbar"), "toolbar.txt");
}

TEST(SettingsText, RepeatedKeyInAnyCaseTakesTheLaterValueAndWarnsWithTheLine) {
    const auto contents =
        ReadSettingsText("nav=a.txt\nx=1\nNAV=b.txt\nnav=c.txt\n", "lesson/settings.ini");
    EXPECT_EQ(contents.settings->Item("nav"), "c.txt");
    EXPECT_EQ(contents.settings->Count(), 2u);
    ASSERT_EQ(contents.warnings.size(), 2u);
    EXPECT_EQ(contents.warnings[0],
              "lesson/settings.ini:3: warning: key \"NAV\" repeats line 1; this later value wins");
    EXPECT_EQ(contents.warnings[1],
              "lesson/settings.ini:4: warning: key \"nav\" repeats line 3; this later value wins");
}

TEST(SettingsText, CutsAHugeValueAtACharacterBoundaryWithAWarning) {
    // "é" is two bytes; the bound falls inside the one that straddles it.
    const std::string value =
        "x" +
        std::string(kMaxSettingValueBytes, 'a').replace(kMaxSettingValueBytes - 2, 2, "\xC3\xA9");
    const SettingsFileContents contents = ReadSettingsText("k=" + value + "\n", "settings.ini");
    const std::string kept = contents.settings->Item("k").value_or("");
    EXPECT_EQ(kept, value.substr(0, kMaxSettingValueBytes - 1));
    ASSERT_EQ(contents.warnings.size(), 1u);
    EXPECT_NE(contents.warnings[0].find("only the first 16384 are kept"), std::string::npos);
}

TEST(SettingsText, WarnsAboutLinesWithoutEqualsOrKeyAndSkipsThem) {
    // The last line has no line end and must still be read.
    const auto contents = ReadSettingsText("just words\n = value\nok=1", "settings.ini");
    EXPECT_EQ(contents.settings->Count(), 1u);
    ASSERT_EQ(contents.warnings.size(), 2u);
    EXPECT_EQ(contents.warnings[0].rfind("settings.ini:1: warning: ", 0), 0u);
    EXPECT_EQ(contents.warnings[1].rfind("settings.ini:2: warning: ", 0), 0u);
}

TEST(RulesText, CutsAHugeLineAtACharacterBoundaryWithAWarning) {
    // "question " is 9 bytes, so the line is 9 + 16384 = 16393 bytes, the length named in the
    // warning.
    const std::string caption = "question " + std::string(kMaxRulesLineBytes, 'a');
    std::vector<std::string> warnings;
    const RulesCollection rules =
        ReadRulesText("totalset 1\n" + caption + "\nanswer A\n", "rules.txt", warnings);
    ASSERT_EQ(rules.size(), 3u);
    // The cut line keeps its place in the list, so the answer after it is still item 2.
    EXPECT_EQ(rules[1], caption.substr(0, kMaxRulesLineBytes));
    EXPECT_EQ(rules[2], "answer A");
    EXPECT_EQ(warnings, std::vector<std::string>{"rules.txt:2: warning: the line is 16393 bytes; "
                                                 "only the first 16384 are kept"});
}

// The name becomes the end of the generated test's name, so it has to be unique in the table and
// made of letters and digits.
struct RulesRow {
    const char* name;
    const char* text;
    std::vector<std::string> lines;
};

class RulesText : public testing::TestWithParam<RulesRow> {};

TEST_P(RulesText, GivesOneItemPerLine) {
    EXPECT_EQ(ReadRulesText(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    LessonFiles, RulesText,
    testing::Values(
        RulesRow{"Empty", "", {}},
        RulesRow{"FinalLineEndAddsNoItem", "totalset 1\nset 1\n", {"totalset 1", "set 1"}},
        RulesRow{"NoFinalLineEnd", "totalset 1\nset 1", {"totalset 1", "set 1"}},
        RulesRow{"CrLfStripped", "a\r\nb\r\n", {"a", "b"}},
        RulesRow{"BlankLinesKept", "a\n\n  \nb\n", {"a", "", "  ", "b"}},
        RulesRow{"BomRemoved", "\xEF\xBB\xBFquestion Qu'est-ce?\n", {"question Qu'est-ce?"}},
        RulesRow{"TrailingBlanksKept", "answer  Yes  \n", {"answer  Yes  "}},
        RulesRow{"Utf8Kept", "answer caf\xC3\xA9\n", {"answer caf\xC3\xA9"}}),
    [](const testing::TestParamInfo<RulesRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::host
