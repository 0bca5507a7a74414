// The tooltip font size a lesson writes as text: the number it starts with, or no change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/ToolTipStyle.h"

namespace drillbook::platform {
namespace {

TEST(ToolTipStyle, TheFontSizeIsTheNumberTheTextStartsWith) {
    // Set before each text is applied, so a row expecting it says the text left the size alone.
    constexpr double kBefore = 8.0;
    struct Row {
        std::string text;
        double points;
    };
    // Reading stops at the first character that cannot continue a plain decimal: "12.25.5" gives
    // 12.25 and "9e2" gives 9, not 900. Numbers too large end at the maximum, even 400 nines,
    // which overflow a double.
    const std::vector<Row> rows{
        {"10", 10.0},
        {"10pt", 10.0},
        {" \t10.5 pt", 10.5},
        {"12.", 12.0},
        {"12.25.5", 12.25},
        {"9e2", 9.0},
        {"007", 7.0},
        {"250", ToolTipStyle::kMaxFontPoints},
        {std::string(400, '9'), ToolTipStyle::kMaxFontPoints},
        {"0", kBefore},
        {"0.0", kBefore},
        {".5", kBefore},
        {"-3", kBefore},
        {"+3", kBefore},
        {"pt 10", kBefore},
        {"", kBefore},
        {"\xd9\xa3", kBefore},
    };
    for (const Row& row : rows) {
        // The added quotes keep empty text and leading blanks visible in a failure.
        SCOPED_TRACE("\"" + row.text + "\"");
        ToolTipStyle style;
        style.fontPoints = kBefore;
        style.SetFontSizeText(QString::fromStdString(row.text));
        EXPECT_DOUBLE_EQ(style.fontPoints, row.points);
    }
}

}  // namespace
}  // namespace drillbook::platform
