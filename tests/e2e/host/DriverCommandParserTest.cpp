/*
 * Feeds single lines of the driver's text protocol to ParseDriverCommand and checks the variant it
 * returns, which holds either a DriverCommand or a DriverParseError. Accepted lines are compared
 * field by field with a table, while "expect" lines have a table of their own because they also
 * carry a JSON value. Refused lines need only give some message. No host or component is started,
 * and the rows share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "DriverCommandParser.h"

namespace drillbook::host {
namespace {

using Kind = DriverCommand::Kind;

// One row shape serves all the commands. Every field is compared, so an empty or false entry is a
// demand too: the parser must leave the fields a command does not use at their defaults.
struct GoodRow {
    const char* name;
    const char* line;
    Kind kind;
    std::string panel;
    // Compared with the command's name field, which holds a button, a property, a spoken text or a
    // file, depending on the kind.
    std::string text;
    // Arguments that may have a fraction or an exponent, such as the positions of "move";
    // whole-number arguments go to integers instead.
    std::vector<double> numbers;
    std::vector<std::int32_t> integers;
    // True for "on" or 1. False stands for "off" or 0 as well as for a command that has no switch.
    bool flag;
};

class ParsesCommand : public testing::TestWithParam<GoodRow> {};

TEST_P(ParsesCommand, IntoItsKindAndArguments) {
    const GoodRow& row = GetParam();
    const auto result = ParseDriverCommand(row.line);
    // GoogleTest evaluates the streamed message only when the check fails, so reading the error
    // alternative there does not throw on a good line.
    ASSERT_TRUE(std::holds_alternative<DriverCommand>(result))
        << std::get<DriverParseError>(result).message;
    const auto& command = std::get<DriverCommand>(result);
    EXPECT_EQ(command.kind, row.kind);
    EXPECT_EQ(command.panel, row.panel);
    EXPECT_EQ(command.name, row.text);
    EXPECT_EQ(command.numbers, row.numbers);
    EXPECT_EQ(command.integers, row.integers);
    EXPECT_EQ(command.flag, row.flag);
}

INSTANTIATE_TEST_SUITE_P(
    DriverProtocol, ParsesCommand,
    testing::Values(
        GoodRow{"BlankLine", "   ", Kind::Nothing, "", "", {}, {}, false},
        GoodRow{"Comment", "  # walk set 1", Kind::Nothing, "", "", {}, {}, false},
        GoodRow{"Startup", "startup", Kind::Startup, "", "", {}, {}, false},
        GoodRow{"ReleaseWithCrLf", "release\r", Kind::Release, "", "", {}, {}, false},
        GoodRow{"MoveLeftOnly", "move 1440", Kind::Move, "", "", {1440}, {}, false},
        GoodRow{
            "MoveAllFour", "move 1 2.5 -3 4e2", Kind::Move, "", "", {1, 2.5, -3, 400}, {}, false},
        GoodRow{"GetId", "get id", Kind::Get, "", "id", {}, {}, false},
        GoodRow{"SetWidth", "set width 9600", Kind::Set, "", "width", {9600}, {}, false},
        GoodRow{"NavEnabledQuotedName",
                "navenabled \"Main Menu\" 0",
                Kind::SetNavEnabled,
                "",
                "Main Menu",
                {},
                {},
                false},
        GoodRow{"ToolbarEnabledBareName",
                "toolbarenabled Help 1",
                Kind::SetToolbarEnabled,
                "",
                "Help",
                {},
                {},
                true},
        GoodRow{"NavEnabledQuery",
                "navenabled? \"Main Menu\"",
                Kind::QueryNavEnabled,
                "",
                "Main Menu",
                {},
                {},
                false},
        GoodRow{"PressBackground",
                "press background btnSet1",
                Kind::Press,
                "background",
                "btnSet1",
                {},
                {},
                false},
        GoodRow{"FocusToolbarEscapedName",
                "focus toolbar \"Culture\\u0020Tips\"",
                Kind::Focus,
                "toolbar",
                "Culture Tips",
                {},
                {},
                false},
        GoodRow{"BlurNav", "blur nav Back", Kind::Blur, "nav", "Back", {}, {}, false},
        GoodRow{"ClickQuestion", "click question", Kind::ClickQuestion, "", "", {}, {}, false},
        GoodRow{"ClickAnswer", "click answer 2", Kind::ClickAnswer, "", "", {}, {2}, false},
        GoodRow{"MicOn", "mic on", Kind::Mic, "", "", {}, {}, true},
        GoodRow{"RecModeOff", "recmode off", Kind::RecMode, "", "", {}, {}, false},
        GoodRow{"AudioLevel", "sr audiolevel -12", Kind::SrAudioLevel, "", "", {}, {-12}, false},
        GoodRow{"RecordingFinished",
                "sr recordingfinished 2 0",
                Kind::SrRecordingFinished,
                "",
                "",
                {},
                {2, 0},
                false},
        GoodRow{"ResultWithUnicode",
                "sr result 1 \"caf\\u00e9 au lait\"",
                Kind::SrResult,
                "",
                "caf\xC3\xA9 au lait",
                {},
                {1},
                false},
        GoodRow{"ResultWithSurrogatePair",
                "sr result 1 \"\\ud83d\\ude00\"",
                Kind::SrResult,
                "",
                "\xF0\x9F\x98\x80",
                {},
                {1},
                false},
        GoodRow{"ConnectRefused", "sr connect 0", Kind::SrConnectResult, "", "", {}, {}, false},
        GoodRow{"Hear", "sr hear \"see you\"", Kind::SrHear, "", "see you", {}, {}, false},
        GoodRow{"Say", "say /tmp/x.wav", Kind::Say, "", "/tmp/x.wav", {}, {}, false},
        GoodRow{"VideoEnd", "video end", Kind::VideoEnd, "", "", {}, {}, false},
        GoodRow{"Wait", "wait 350", Kind::Wait, "", "", {}, {350}, false},
        GoodRow{"Screenshot",
                "screenshot \"out dir/shot.png\"",
                Kind::Screenshot,
                "",
                "out dir/shot.png",
                {},
                {},
                false}),
    [](const testing::TestParamInfo<GoodRow>& info) { return std::string(info.param.name); });

TEST(ParsesExpect, KeepsThePathAndTheWantedValueAsJson) {
    const struct {
        const char* line;
        const char* path;
        const char* value;
    } rows[] = {
        {"expect answers.0.caption \"At the\\u0020station\"", "answers.0.caption",
         "\"At the station\""},
        {"expect window.visible true", "window.visible", "true"},
        {"expect window.width 9600", "window.width", "9600"},
    };
    for (const auto& row : rows) {
        const auto result = ParseDriverCommand(row.line);
        ASSERT_TRUE(std::holds_alternative<DriverCommand>(result)) << row.line;
        const auto& command = std::get<DriverCommand>(result);
        EXPECT_EQ(command.kind, Kind::Expect) << row.line;
        EXPECT_EQ(command.name, row.path) << row.line;
        EXPECT_EQ(command.value, row.value) << row.line;
    }
}

// Holds no expected message, so the wording of the parser's errors can change without touching the
// table.
struct BadRow {
    const char* name;
    const char* line;
};

class RejectsLine : public testing::TestWithParam<BadRow> {};

// The check for an error comes first and ends the test if the line was accepted, since std::get
// would throw on the wrong alternative.
TEST_P(RejectsLine, WithAMessage) {
    const auto result = ParseDriverCommand(GetParam().line);
    ASSERT_TRUE(std::holds_alternative<DriverParseError>(result));
    EXPECT_FALSE(std::get<DriverParseError>(result).message.empty());
}

// Many rows sit just past a limit that the good rows reach: five values where "move" takes up to
// four, 2 where a switch takes 0 or 1, a fraction where an answer needs a whole number.
// 99999999999 does not fit in 32 bits, whose largest signed value is 2147483647. Each half of a
// surrogate pair is refused without its partner. RawControlCharacter holds a real tab, because C++
// resolves its single backslash, and JSON strings allow a tab only in escaped form.
INSTANTIATE_TEST_SUITE_P(
    DriverProtocol, RejectsLine,
    testing::Values(BadRow{"UnknownCommand", "jump"}, BadRow{"CommandInCapitals", "SHOW"},
                    BadRow{"QuotedCommand", "\"show\""}, BadRow{"ExtraArgument", "show now"},
                    BadRow{"MoveWithoutValues", "move"},
                    BadRow{"MoveWithFiveValues", "move 1 2 3 4 5"},
                    BadRow{"MoveWithWord", "move left"}, BadRow{"MoveWithInfinity", "move inf"},
                    BadRow{"GetUnknownProperty", "get colour"}, BadRow{"SetId", "set id 3"},
                    BadRow{"NavEnabledTwo", "navenabled Back 2"},
                    BadRow{"PressUnknownPanel", "press side btnSet1"},
                    BadRow{"PressWithoutName", "press nav"},
                    BadRow{"UnterminatedString", "press nav \"Main Menu"},
                    BadRow{"BadEscape", "press nav \"Main\\qMenu\""},
                    BadRow{"LoneLowSurrogate", "sr result 1 \"\\udc00\""},
                    BadRow{"HighSurrogateAlone", "sr result 1 \"\\ud800x\""},
                    BadRow{"RawControlCharacter", "sr result 1 \"a\tb\""},
                    BadRow{"StringGluedToWord", "press nav \"Main\"Menu"},
                    BadRow{"NegativeAnswer", "click answer -1"},
                    BadRow{"FractionalAnswer", "click answer 1.5"}, BadRow{"MicMaybe", "mic maybe"},
                    BadRow{"SrWithoutEvent", "sr"}, BadRow{"SrResultWithoutText", "sr result 1"},
                    BadRow{"SrStatusNotNumber", "sr result yes \"x\""},
                    BadRow{"AudioLevelTooLarge", "sr audiolevel 99999999999"},
                    BadRow{"VideoStart", "video start"}, BadRow{"WaitNegative", "wait -5"},
                    BadRow{"WaitWithoutTime", "wait"}, BadRow{"SayEmptyFile", "say \"\""},
                    BadRow{"ExpectWithoutValue", "expect question.caption"},
                    BadRow{"ExpectBareWord", "expect question.caption Where"},
                    BadRow{"ExpectQuotedPath", "expect \"question\" 1"}),
    [](const testing::TestParamInfo<BadRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::host
