// The background panel's buttons: tooltip style, the nine buttons added on page "Form1" with
// their definition texts, tooltips and hidden states, the Next button's label, and the one
// failure of the client block, a missing button picture.
#include <gtest/gtest.h>

#include "ConfigurationFixture.h"
#include "config/ClientSettings.h"
#include "config/PanelButtonSettings.h"

namespace drillbook::testing {
namespace {

// Runs the button block against the fake panel and reads back its calls. Apply() clears only the
// log; the manager's errors and the panel's buttons, open page and shown page carry over between
// calls in one test.
class PanelButtonSettingsTest : public ConfigurationFixture {
  protected:
    bool Apply() {
        log.Clear();
        return ApplyPanelButtonSettings(settings, Context());
    }
    // Registers the file as well as the key. A test that wants the failing case sets the
    // ".picture" key alone.
    void AddButtonPicture(const std::string& name, const std::string& file) {
        system.AddFile("/lesson/pictures/" + file);
        Set(name + ".picture", file);
    }
    std::vector<std::string> PanelCalls() const { return log.StartingWith("rosBackground."); }
};

// This is the smallest complete sequence. Missing left and top keys become 0,0 in the definition,
// and the button gets neither a tooltip nor a state call. The base folder is passed without its
// trailing slash, and the definition holds only the file name.
TEST_F(PanelButtonSettingsTest, OneButtonIsAddedOnItsPageWhichIsEndedAndShown) {
    AddButtonPicture("btnSet1", "set1.bmp");
    EXPECT_TRUE(Apply());
    EXPECT_EQ(PanelCalls(),
              (std::vector<std::string>{"rosBackground.BaseFolder=/lesson/pictures",
                                        "rosBackground.BeginPage(Form1)",
                                        "rosBackground.AddButton(btnSet1,109,set1.bmp,0,0)",
                                        "rosBackground.EndPage", "rosBackground.ShowPage(Form1)"}));
    EXPECT_TRUE(log.Contains("System.FileExists(/lesson/pictures/set1.bmp)"));
    EXPECT_TRUE(manager.errors.empty());
}

// Only a false "visible" leads to a state call; btnCheckBox2 has "true" and gets none, nor a
// tooltip call, as it has no such key. Negative positions are kept, and 7.5 rounds to 8.
TEST_F(PanelButtonSettingsTest, AButtonsCallsFollowItsKeysInOrder) {
    AddButtonPicture("btnSet1", "set1.bmp");
    Set("btnSet1.left", "10");
    Set("btnSet1.top", "20");
    Set("btnSet1.tooltip", "First set");
    Set("btnSet1.visible", "false");
    AddButtonPicture("btnCheckBox2", "box.bmp");
    Set("btnCheckBox2.left", "-5");
    Set("btnCheckBox2.top", "7.5");
    Set("btnCheckBox2.visible", "true");

    EXPECT_TRUE(Apply());
    EXPECT_EQ(PanelCalls(),
              (std::vector<std::string>{"rosBackground.BaseFolder=/lesson/pictures",
                                        "rosBackground.BeginPage(Form1)",
                                        "rosBackground.AddButton(btnSet1,109,set1.bmp,10,20)",
                                        "rosBackground.SetButtonToolTip(btnSet1,First set)",
                                        "rosBackground.SetButtonState(btnSet1,3)",
                                        "rosBackground.AddButton(btnCheckBox2,109,box.bmp,-5,8)",
                                        "rosBackground.EndPage", "rosBackground.ShowPage(Form1)"}));
}

// Buttons are added as their keys are read, so btnSet1 is already on the panel when btnSet2 fails,
// and btnSet3 is not reached although its picture exists. Nothing is rolled back: the page stays
// open.
TEST_F(PanelButtonSettingsTest, AMissingPictureFailsTheBlockAtOnce) {
    AddButtonPicture("btnSet1", "set1.bmp");
    Set("btnSet2.picture", "set2.bmp");
    AddButtonPicture("btnSet3", "set3.bmp");

    EXPECT_FALSE(Apply());
    EXPECT_EQ(manager.errors, (std::vector<fakes::FakeToolManager::Notice>{{5, "set2.bmp"}}));
    EXPECT_EQ(fakes.rosBackground->buttonOrder, (std::vector<std::string>{"btnSet1"}));
    EXPECT_EQ(fakes.rosBackground->openPage, "Form1") << "the page is neither ended";
    EXPECT_EQ(fakes.rosBackground->shownPage, "") << "nor shown";

    // The client block as a whole gives that result.
    log.Clear();
    EXPECT_FALSE(ApplyClientSettings(settings, Context()));
}

// The picture key decides whether a button exists. Without it the tooltip, visible and label keys
// are ignored without a notice, and later buttons are still added.
TEST_F(PanelButtonSettingsTest, AButtonWithoutPictureIsSkippedWithAllItsKeys) {
    Set("btnSet3.tooltip", "Third");
    Set("btnSet3.visible", "false");
    Set("btnNextLabelText", "Next");
    Set("btnNextLabelColorRed", "255");
    AddButtonPicture("btnSet4", "set4.bmp");

    EXPECT_TRUE(Apply());
    EXPECT_EQ(fakes.rosBackground->buttonOrder, (std::vector<std::string>{"btnSet4"}));
    // The prefix covers SetButtonToolTip, SetButtonState and SetButtonLabel together.
    EXPECT_TRUE(log.StartingWith("rosBackground.SetButton").empty()) << log.Dump();
    EXPECT_TRUE(log.StartingWith("rosBackground.SetLabel").empty());
}

// The label's style is set before its text. The colour is built from three separate keys, and a
// part that is missing (green) or no number (blue is "red") counts as 0, which gives 255,0,0.
TEST_F(PanelButtonSettingsTest, TheNextButtonGetsItsLabelStyleSixColoursAndItsText) {
    AddButtonPicture("btnNext", "next.bmp");
    Set("btnNextLabelAlignHorz", "center");
    Set("btnNextLabelAlignVert", "middle");
    Set("btnNextLabelFontName", "Arial");
    Set("btnNextLabelFontSize", "10");
    Set("btnNextLabelFontBold", "true");
    Set("btnNextLabelColorRed", "255");
    Set("btnNextLabelColorBlue", "red");
    Set("btnNextLabelText", "Next >");

    EXPECT_TRUE(Apply());
    std::vector<std::string> expected{"rosBackground.AddButton(btnNext,109,next.bmp,0,0)",
                                      "rosBackground.LabelAlignHorz=center",
                                      "rosBackground.LabelAlignVert=middle",
                                      "rosBackground.LabelFontName=Arial",
                                      "rosBackground.LabelFontSize=10",
                                      "rosBackground.LabelFontBold=true"};
    // The same colour is written once for each of the indexes 1 to 6.
    for (int k = 1; k <= 6; ++k) {
        expected.push_back("rosBackground.SetLabelColor(255,0,0," + std::to_string(k) + ")");
    }
    expected.push_back("rosBackground.SetButtonLabel(btnNext,Next >)");
    expected.push_back("rosBackground.EndPage");
    const std::vector<std::string> calls = PanelCalls();
    // Drops BaseFolder and BeginPage at the front and ShowPage at the end, which leaves AddButton
    // up to EndPage. The calls are held in a variable because both iterators must come from the
    // same vector.
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 2, calls.end() - 1), expected);
}

// The font size passes through as text, so "10pt" arrives unchanged, while colours are turned into
// numbers with red in the lowest byte: rgb(0,0,128) is 128 * 65536 = 8388608. These calls fall
// between BeginPage and EndPage.
TEST_F(PanelButtonSettingsTest, PanelWideKeysGoToThePanelTheSizeUnconverted) {
    Set("ToolTipFontSize", "10pt");
    Set("ToolTipForecolor", "rgb(255,255,255)");
    Set("ToolTipShadowcolor", "rgb(0,0,0)");
    Set("tooltipbackcolor", "rgb(0,0,128)");
    Set("tooltiptime", "2000");
    Set("showtooltip", "false");

    EXPECT_TRUE(Apply());
    EXPECT_TRUE(HasInOrder(
        log, {"rosBackground.BeginPage(Form1)", "rosBackground.ToolTipFontSize=10pt",
              "rosBackground.ToolTipForeColor=16777215", "rosBackground.ToolTipShadowColor=0",
              "rosBackground.ToolTipBackColor=8388608", "rosBackground.ToolTipTime=2000",
              "rosBackground.ShowToolTips=false", "rosBackground.EndPage"}))
        << log.Dump();
}

// btnSet1 has a valid left of 12 so that a value carried over to btnSet2 would show up. "99999" is
// a number but too large to be accepted as a position, and it counts as zero just like a word.
TEST_F(PanelButtonSettingsTest, APositionThatDoesNotConvertCountsAsZero) {
    AddButtonPicture("btnSet1", "set1.bmp");
    Set("btnSet1.left", "12");
    AddButtonPicture("btnSet2", "set2.bmp");
    Set("btnSet2.left", "far");
    Set("btnSet2.top", "99999");

    EXPECT_TRUE(Apply());
    EXPECT_EQ(fakes.rosBackground->buttons["btnSet2"].definition, "109,set2.bmp,0,0");
}

// Errors are trapped for each statement on its own: the tooltip is lost, yet the state that
// follows is set, the page is shown and no notice is given. The value "0" means false here, so the
// button is switched off.
TEST_F(PanelButtonSettingsTest, AFailingPanelCallSkipsOnlyThatStatement) {
    AddButtonPicture("btnSet1", "set1.bmp");
    Set("btnSet1.tooltip", "First");
    Set("btnSet1.visible", "0");
    fakes.rosBackground->FailOn("SetButtonToolTip");

    EXPECT_TRUE(Apply());
    EXPECT_EQ(fakes.rosBackground->states["btnSet1"], ButtonState::Off);
    EXPECT_EQ(fakes.rosBackground->shownPage, "Form1");
    EXPECT_TRUE(manager.errors.empty());
}

}  // namespace
}  // namespace drillbook::testing
