// Captions drawn on the background panel and recorded in gLabels, and the answer buttons'
// place, font, colours, hot cursor and backdrop piece, through the client block's loops.
#include <gtest/gtest.h>

#include "ConfigurationFixture.h"
#include "config/AnswerButtonSettings.h"
#include "config/ClientSettings.h"
#include "config/LabelSettings.h"

namespace drillbook::testing {
namespace {

// Runs the whole client block and reads the results from the fake controls, the module's variables
// and the call log. Settings stay in place between runs within a test, so a later Apply sees the
// earlier keys as well.
class CaptionsAndAnswersTest : public ConfigurationFixture {
  protected:
    bool Apply() {
        // Emptied first, so that the log holds the calls of this run alone.
        log.Clear();
        return ApplyClientSettings(settings, Context());
    }
};

// The outer characters go whatever they are, matching quotes or not. The guillemets take two bytes
// each in UTF-8, so cutting single bytes would leave broken text; two quotes with nothing between
// them still make a record and a draw call.
TEST_F(CaptionsAndAnswersTest, CaptionTextsLoseTheirFirstAndLastCharacter) {
    const struct {
        const char* caption;
        const char* drawn;
    } rows[] = {{"\"Choose a set\"", "Choose a set"}, {"''", ""}, {"«Café»", "Café"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        // Records of the previous row would otherwise add to the count checked below.
        module.gLabels.clear();
        Set("label(0).caption", row.caption);
        EXPECT_TRUE(Apply());
        ASSERT_EQ(module.gLabels.size(), 1u);
        EXPECT_EQ(module.gLabels[0].Caption, row.drawn);
        EXPECT_TRUE(log.Contains("rosBackground.DrawText(0,0," + std::string(row.drawn) + ")"));
    }
}

// The first label sets only its text and left edge to show the defaults; the second sets each
// property to something else.
TEST_F(CaptionsAndAnswersTest, CaptionsTakeTheirDefaultsAndStyleThePanelBeforeDrawing) {
    Set("label(0).caption", "'First'");
    Set("label(0).left", "12");
    Set("label(1).caption", "'Second'");
    Set("label(1).left", "30");
    Set("label(1).top", "40");
    Set("label(1).fontname", "TIMES NEW ROMAN");
    Set("label(1).fontsize", "14");
    Set("label(1).fontbold", "true");
    Set("label(1).fontitalic", "1");
    Set("label(1).forecolor", "rgb(0,0,255)");

    EXPECT_TRUE(Apply());
    ASSERT_EQ(module.gLabels.size(), 2u);
    const LabelRecord& first = module.gLabels[0];
    EXPECT_EQ(first.FontIndex, 1);
    EXPECT_EQ(first.FontSize, 8);
    EXPECT_FALSE(first.FontBold);
    EXPECT_FALSE(first.FontItalic);
    EXPECT_EQ(first.ForeColor, 255u) << "red by default";
    EXPECT_EQ(first.Left, 12);
    EXPECT_EQ(first.Top, 0);
    const LabelRecord& second = module.gLabels[1];
    EXPECT_EQ(second.FontIndex, 13);
    EXPECT_EQ(second.FontSize, 14);
    EXPECT_TRUE(second.FontBold);
    EXPECT_TRUE(second.FontItalic);
    // Red sits in the lowest byte, so rgb(0,0,255) becomes 0xFF0000, logged below as 16711680.
    EXPECT_EQ(second.ForeColor, 0xFF0000u);
    EXPECT_EQ(second.Caption, "Second");
    // The exact list shows that all five style properties are set anew ahead of each DrawText.
    // Otherwise a caption would be drawn in the style left on the panel by the one before it.
    EXPECT_EQ(log.StartingWith("rosBackground.", 0),
              (std::vector<std::string>{
                  "rosBackground.TextFont=1", "rosBackground.TextFontSize=8",
                  "rosBackground.TextFontBold=false", "rosBackground.TextFontItalic=false",
                  "rosBackground.ForeColor=255", "rosBackground.DrawText(12,0,First)",
                  "rosBackground.TextFont=13", "rosBackground.TextFontSize=14",
                  "rosBackground.TextFontBold=true", "rosBackground.TextFontItalic=true",
                  "rosBackground.ForeColor=16711680", "rosBackground.DrawText(30,40,Second)",
                  // The panel button stretch that follows.
                  "rosBackground.BaseFolder=/lesson/pictures", "rosBackground.BeginPage(Form1)",
                  "rosBackground.EndPage", "rosBackground.ShowPage(Form1)"}));
}

// A label's record is added before its values are known to be good and is filled in only if they
// all are. The bad label 1 therefore leaves a blank record, label 2 is not reached, and the block
// still returns true without an error notice.
TEST_F(CaptionsAndAnswersTest, AFailingCaptionLeavesAnEmptyRecordAndEndsTheLoop) {
    const struct {
        const char* name;
        const char* key;
        const char* value;
    } rows[] = {{"a caption of one character", "label(1).caption", "x"},
                {"a size that is no number", "label(1).fontsize", "big"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts from fresh settings, or the first row's bad caption would still be there in the
        // second.
        settings = SettingsCollection();
        module.gLabels.clear();
        Set("label(0).caption", "'A'");
        Set("label(1).caption", "'B'");
        Set("label(2).caption", "'C'");
        Set(row.key, row.value);
        EXPECT_TRUE(Apply());
        ASSERT_EQ(module.gLabels.size(), 2u);
        EXPECT_EQ(module.gLabels[1].Caption, "");
        // The default index is 1, so 0 shows that not even the defaults were stored in the record.
        EXPECT_EQ(module.gLabels[1].FontIndex, 0);
        EXPECT_EQ(log.StartingWith("rosBackground.DrawText"),
                  (std::vector<std::string>{"rosBackground.DrawText(0,0,A)"}));
        EXPECT_TRUE(manager.errors.empty());
    }
}

TEST_F(CaptionsAndAnswersTest, AnAnswerButtonIsConfiguredInOrderWithItsDefaults) {
    // The picture must reach past the button's rectangle, columns 50 to 169 and rows 60 to 159,
    // for both corner checks below to hit it.
    fakes.Form->picture = AddPicture("/lesson/pictures/back.bmp", 400, 300);
    const PicturePtr hand = AddPicture("/lesson/pictures/hand.cur", 1, 1);
    fakes.Form->mouseIcon = hand;
    // With no fontname key the button is given the font it already has, so this name must turn up
    // in the log.
    fakes.btnAnswer[1]->fontName = "Designed Font";
    Set("btnAnswer(0).left", "1");
    Set("btnAnswer(1).left", "50");
    Set("btnAnswer(1).top", "60");
    Set("btnAnswer(1).width", "120");

    EXPECT_TRUE(Apply());
    std::vector<std::string> calls = log.StartingWith("btnAnswer(1).");
    ASSERT_FALSE(calls.empty());
    // Only the start of the last entry is compared, since the rest of it describes the piece; the
    // piece is checked through its pixels further down. Removing the entry lets the others be
    // compared exactly.
    EXPECT_TRUE(calls.back().starts_with("btnAnswer(1).ButtonPicture=")) << calls.back();
    calls.pop_back();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "btnAnswer(1).BringToFront", "btnAnswer(1).Left=50", "btnAnswer(1).Top=60",
                         "btnAnswer(1).Width=120", "btnAnswer(1).Height=100",
                         "btnAnswer(1).FontName=Designed Font", "btnAnswer(1).ButtonFontSize=8",
                         "btnAnswer(1).StartFontColor=0", "btnAnswer(1).HiliteColor=255",
                         "btnAnswer(1).WrongBackColor=65280", "btnAnswer(1).FontColor=0",
                         "btnAnswer(1).MouseIcon=/lesson/pictures/hand.cur",
                         "btnAnswer(1).MousePointer=99", "btnAnswer(1).Visible=false"}));
    const PicturePtr piece = fakes.btnAnswer[1]->buttonPicture;
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Width(), 120);
    EXPECT_EQ(piece->Height(), 100);
    // Pixels of the added picture hold y * 1000 + x. The piece starts at the button's corner,
    // column 50 and row 60, and its last pixel (119, 99) is column 169, row 159.
    EXPECT_EQ(piece->Pixel(0, 0), 0xFF000000u + 60 * 1000 + 50);
    EXPECT_EQ(piece->Pixel(119, 99), 0xFF000000u + 159 * 1000 + 169);
    EXPECT_EQ(module.gAnswerRightColor, 0xFFFFFFu);
}

// There are controls for indexes 0 to 2 only. Index 3 stops the loop quietly, with the three
// buttons already set and the later sections still to run.
TEST_F(CaptionsAndAnswersTest, KeysForAFourthButtonEndTheLoopWithoutReport) {
    for (int i = 0; i < 4; ++i) {
        Set("btnAnswer(" + std::to_string(i) + ").left", std::to_string(10 * i));
        Set("btnAnswer(" + std::to_string(i) + ").visible", "true");
    }
    EXPECT_TRUE(Apply());
    for (fakes::FakeChoiceButton* button : fakes.btnAnswer) EXPECT_TRUE(button->visible);
    EXPECT_EQ(fakes.btnAnswer[2]->left, 20);
    EXPECT_TRUE(manager.errors.empty());
    EXPECT_TRUE(log.Contains("rosBackground.ShowPage(Form1)")) << "the block goes on";
}

// All answer buttons write the same gAnswerRightColor, so the last one configured wins, even when
// it has no rightcolor key of its own.
TEST_F(CaptionsAndAnswersTest, TheLastConfiguredButtonDecidesTheRightColour) {
    Set("btnAnswer(0).left", "0");
    Set("btnAnswer(1).left", "0");
    Set("btnAnswer(1).rightcolor", "rgb(0,0,255)");
    EXPECT_TRUE(Apply());
    EXPECT_EQ(module.gAnswerRightColor, 0xFF0000u);

    // Button 1's blue is still in the settings and is read again, then replaced by the white
    // default of button 2.
    Set("btnAnswer(2).left", "0");
    EXPECT_TRUE(Apply());
    EXPECT_EQ(module.gAnswerRightColor, 0xFFFFFFu);
}

// BringToFront comes before the values are read, and the right colour is stored as soon as it is
// read. The remaining properties wait until all the values have converted, so the bad visible key
// keeps even the good left value from the button. The loop ends there and button 1 is not touched.
TEST_F(CaptionsAndAnswersTest, AValueThatDoesNotConvertLeavesTheButtonAndEndsTheLoop) {
    Set("btnAnswer(0).left", "5");
    Set("btnAnswer(0).rightcolor", "rgb(0,0,255)");
    Set("btnAnswer(0).visible", "sometimes");
    Set("btnAnswer(1).left", "7");
    // A starting value other than the 5 in the settings, so that an assignment would show.
    fakes.btnAnswer[0]->left = 342;

    EXPECT_TRUE(Apply());
    EXPECT_EQ(log.StartingWith("btnAnswer(0)."),
              (std::vector<std::string>{"btnAnswer(0).BringToFront"}));
    EXPECT_EQ(fakes.btnAnswer[0]->left, 342);
    EXPECT_EQ(module.gAnswerRightColor, 0xFF0000u) << "read before the failing key";
    EXPECT_TRUE(log.StartingWith("btnAnswer(1).").empty());
}

}  // namespace
}  // namespace drillbook::testing
