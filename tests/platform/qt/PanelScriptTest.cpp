/*
 * Checks panel scripts at two levels. The table gives ParsePanelScript a text and compares the
 * buttons and diagnostics that come out; the other tests let QtButtonPanel load a script file and
 * look at the widget's buttons, their places and states, and a painted pixel. In both a bad line
 * costs only itself: it is reported with its number and the good buttons are kept. A script file
 * that does not exist throws Failure instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "platform/qt/PanelScript.h"
#include "platform/qt/QtButtonPanel.h"

namespace drillbook::platform {
namespace {

using namespace testing;

struct ScriptRow {
    const char* name;
    std::string text;
    // "name@x,y wxh state picture tooltip label" per button, in order.
    std::vector<std::string> buttons;
    // Only the start is compared, so a message may go on after it.
    std::vector<std::string> diagnostics;  // "line: message start"
};

// GoogleTest finds this by its name and prints the row's name instead of the raw bytes.
void PrintTo(const ScriptRow& row, std::ostream* out) { *out << row.name; }

// Empty fields still leave their separating space, so expected texts end in spaces: a button
// without picture, tooltip and label gives "B@2,2 0x0 0" and three spaces.
std::string Describe(const PanelScriptButton& b) {
    return b.name + "@" + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
           std::to_string(b.width) + "x" + std::to_string(b.height) + " " +
           std::to_string(b.state) + " " + b.picture + " " + b.tooltip + " " + b.label;
}

class PanelScriptParse : public ::testing::TestWithParam<ScriptRow> {};

TEST_P(PanelScriptParse, ReadsButtonsAndReportsBadLinesWithTheirNumbers) {
    const PanelScript script = ParsePanelScript(GetParam().text);
    std::vector<std::string> buttons;
    for (const PanelScriptButton& b : script.buttons) buttons.push_back(Describe(b));
    EXPECT_EQ(buttons, GetParam().buttons);
    std::vector<std::string> diagnostics;
    for (const PanelScriptDiagnostic& d : script.diagnostics) {
        diagnostics.push_back(std::to_string(d.line) + ": " + d.message);
    }
    // Stops on a difference in number, as the loop below uses one index for both lists.
    ASSERT_EQ(diagnostics.size(), GetParam().diagnostics.size())
        << ::testing::PrintToString(diagnostics);
    for (std::size_t i = 0; i < diagnostics.size(); ++i) {
        // With 0 as the last place to look, rfind() gives 0 only if the text starts with the
        // expected words.
        EXPECT_EQ(diagnostics[i].rfind(GetParam().diagnostics[i], 0), 0u) << diagnostics[i];
    }
}

// The fields after "button" are name, picture, x, y, width, height, state and tooltip; those after
// y may be left out. In the row with a repeated name the second A takes over the first one's place
// in the list but not its label, so "Go" is gone from the result.
INSTANTIATE_TEST_SUITE_P(
    Rows, PanelScriptParse,
    ::testing::Values(
        ScriptRow{"a full button with every field",
                  "button|Main Menu|nav/main.png|4|6|110|32|1|Back to the menu\n",
                  {"Main Menu@4,6 110x32 1 nav/main.png Back to the menu "},
                  {}},
        ScriptRow{"comments, blanks, CRLF and a byte order mark",
                  "\xEF\xBB\xBF# panel\r\n\r\n  button | Help | h.png | -3 | +7  \r\n"
                  "button|Sized|s.png|1|2|80|10\r\n",
                  {"Help@-3,7 0x0 0 h.png  ", "Sized@1,2 80x10 0 s.png  "},
                  {}},
        ScriptRow{
            "backslashes become slashes; absolute and parent paths stand as written",
            "button|A|sub\\a.png|0|0\nbutton|B|../shared/b.png|0|0\nbutton|C|/x/c.png|0|0\n",
            {"A@0,0 0x0 0 sub/a.png  ", "B@0,0 0x0 0 ../shared/b.png  ", "C@0,0 0x0 0 /x/c.png  "},
            {}},
        ScriptRow{"a label and a repeated name that replaces the first in its place",
                  "button|A|a.png|1|1\nbutton|B||2|2\nlabel|A|Go\nbutton|A|z.png|9|9\n",
                  {"A@9,9 0x0 0 z.png  ", "B@2,2 0x0 0   "},
                  {}},
        ScriptRow{"each bad line is skipped and reported with its line",
                  "button|A|a.png|1\n"
                  "knob|A\n"
                  "button|B|b.png|x|1\n"
                  "button|C|c.png|1|1|10\n"
                  "button|D|d.png|1|1|0|0|2\n"
                  "button||e.png|1|1\n"
                  "label|Nobody|text\n"
                  "button|F|f.png|1|1|0|0|0|tip|extra\n"
                  "button|G|g.png|1|99999\n"
                  "button|H|h.png|1|1|-4|5\n"
                  "button|Fine|ok.png|1|1\n",
                  {"Fine@1,1 0x0 0 ok.png  "},
                  {"1: a button needs", "2: unknown entry 'knob'", "3: x is not a whole number",
                   "4: a width needs a height", "5: state must be 0, 1 or 3",
                   "6: the button name is empty", "7: label for unknown button 'Nobody'",
                   "8: too many fields", "9: y is not a whole number",
                   "10: width and height must not be negative"}}),
    [](const ::testing::TestParamInfo<ScriptRow>& info) {
        // GoogleTest does not take spaces or punctuation in a test's name. Rows must still differ
        // once these are dropped.
        std::string name;
        for (const char c : std::string(info.param.name)) {
            // isalnum() is undefined for a negative char, hence the cast.
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        }
        return name;
    });

TEST(PanelScriptFile, LoadsButtonsWithTheirPicturesSizesAndStatesAndReportsErrorsOnStderr) {
    Scratch scratch;
    scratch.Save("main.png", Solid(50, 20, Qt::blue));
    const std::string path =
        scratch.Write("nav.txt",
                      "button|Main Menu|main.png|4|4\nbutton|Stretched|main.png|4|30|80|10|1\n"
                      "button|Exit|missing.png|4|60|0|0|3|Leave\nbutton|Broken|main.png|z|0\n");
    HostWidget host;
    QtButtonPanel panel(&host, ControlLayout("rosNav", 0, 0, 3000, 3000), 15, 15);
    ::testing::internal::CaptureStderr();
    panel.LoadScript(path);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The whole output is compared, so the missing picture must not be reported here.
    EXPECT_EQ(errors, path + ":4: error: x is not a whole number of pixels: 'z'\n");

    ButtonPanelWidget& widget = *panel.Widget();
    EXPECT_EQ(widget.buttonNames(), (QStringList{"Main Menu", "Stretched", "Exit"}));
    EXPECT_EQ(widget.buttonRect("Main Menu"), QRect(4, 4, 50, 20));
    EXPECT_EQ(widget.buttonRect("Stretched"), QRect(4, 30, 80, 10));
    EXPECT_EQ(panel.GetButtonState("Stretched"), ButtonState::Down);
    // A missing picture gives a plain button of the usual size; off, it has no place to click.
    EXPECT_EQ(widget.find("Exit")->rect, QRect(4, 60, 96, 28));
    EXPECT_EQ(widget.buttonRect("Exit"), QRect());
    // (10, 10) lies in Main Menu, which covers 4 to 53 across and 4 to 23 down.
    EXPECT_EQ(PixelAt(host, {10, 10}), QColor(Qt::blue));
}

TEST(PanelScriptFile, AMissingScriptFails) {
    HostWidget host;
    QtButtonPanel panel(&host, ControlLayout("rosNav", 0, 0, 3000, 3000), 15, 15);
    EXPECT_THROW(panel.LoadScript("/nonexistent/nav.txt"), Failure);
}

}  // namespace
}  // namespace drillbook::platform
