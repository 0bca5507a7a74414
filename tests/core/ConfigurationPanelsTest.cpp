// The toolbar and navigation blocks: place, base folder, tooltips, backdrop, script file and the
// three resource buttons of the toolbar.
#include <gtest/gtest.h>

#include "ConfigurationFixture.h"
#include "config/ToolbarSettings.h"

namespace drillbook::testing {
namespace {

using PanelSettingsTest = ConfigurationFixture;

// The panel is prepared completely before the missing script key is noticed, so the block fails
// with its visible changes in place. In the backdrop call 272,190 is the background panel's size
// and 7,86 the toolbar's own designed left and top.
TEST_F(PanelSettingsTest, ToolbarWithoutKeysIsPreparedAtItsDesignedPlaceThenFails) {
    const PicturePtr back = AddPicture("/lesson/pictures/back.bmp", 8, 8);
    fakes.Form->picture = back;
    // Stale text, to show that the resource fields are emptied even when the block fails.
    help = "old help";

    EXPECT_FALSE(ApplyToolbarSettings(settings, Context()));
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{
                                 "rosToolbar.BringToFront",
                                 "rosToolbar.BaseFolder=/lesson/scripts",
                                 "rosToolbar.ShowToolTips=true",
                                 "rosToolbar.SetBackdrop(/lesson/pictures/back.bmp,272,190,7,86,1)",
                                 "Mgr.ReportError(5,Toolbar script file)",
                             }));
    EXPECT_EQ(help, "");
    EXPECT_EQ(cultureTips, "");
    EXPECT_EQ(learningStrategies, "");
}

// The backdrop is set after the position keys and so uses the new left and top, 10 and 20. The
// 20.5 rounds to the even 20, and "none" stands in the log because the window has no picture. Only
// resources with a key get their button enabled, so "Culture Tips" has no state.
TEST_F(PanelSettingsTest, ToolbarPlacesItselfLoadsItsScriptAndEnablesItsResourceButtons) {
    system.AddFile("/lesson/scripts/tools.txt");
    Set("toolbar.left", "10");
    Set("toolbar.top", "20.5");
    Set("toolbar.width", "narrow");
    Set("toolbar.height", "44");
    Set("toolbar", "tools.txt");
    Set("help", "help.htm");
    Set("learningstrategy", "ls.htm");

    EXPECT_TRUE(ApplyToolbarSettings(settings, Context()));
    EXPECT_TRUE(HasInOrder(
        log,
        {"rosToolbar.Left=10", "rosToolbar.Top=20", "rosToolbar.Height=44",
         "rosToolbar.ShowToolTips=true", "rosToolbar.SetBackdrop(none,272,190,10,20,1)",
         "rosToolbar.LoadScript(/lesson/scripts/tools.txt)", "rosToolbar.SetButtonState(Help,0)",
         "rosToolbar.SetButtonState(Learning Strategies,0)"}))
        << log.Dump();
    EXPECT_EQ(fakes.rosToolbar->width, 40) << "a width that is a word changes nothing";
    EXPECT_FALSE(fakes.rosToolbar->states.contains("Culture Tips"));
    EXPECT_EQ(help, "help.htm");
    EXPECT_EQ(cultureTips, "");
    EXPECT_EQ(learningStrategies, "ls.htm");
    EXPECT_TRUE(manager.errors.empty());
}

// A script that is named but not found is weaker than a missing key: it gives a notice, the block
// returns true and the resource keys are still read.
TEST_F(PanelSettingsTest, AMissingToolbarScriptIsReportedAndTheResourcesStillApply) {
    Set("toolbar", "none.txt");
    Set("culturetip", "tips.htm");

    EXPECT_TRUE(ApplyToolbarSettings(settings, Context()));
    EXPECT_EQ(manager.errors, (std::vector<fakes::FakeToolManager::Notice>{{5, "none.txt"}}));
    EXPECT_TRUE(fakes.rosToolbar->scripts.empty());
    EXPECT_EQ(cultureTips, "tips.htm");
}

// An empty value acts like a missing key. The first run is asserted because the second proves
// nothing unless a resource was stored. The script is not registered here, so both runs add a
// notice that this test does not look at.
TEST_F(PanelSettingsTest, ASecondRunWithoutAResourceClearsTheOneTheFirstRunStored) {
    Set("toolbar", "tools.txt");
    Set("help", "help.htm");
    ASSERT_TRUE(ApplyToolbarSettings(settings, Context()));
    ASSERT_EQ(help, "help.htm");

    Set("help", "");
    EXPECT_TRUE(ApplyToolbarSettings(settings, Context()));
    EXPECT_EQ(help, "");
}

// A resource is kept only when its button could be enabled. The failing call is passed over and
// the block still succeeds, but the help field stays empty.
TEST_F(PanelSettingsTest, AResourceButtonThatCannotBeEnabledLeavesItsResourceEmpty) {
    Set("toolbar", "tools.txt");
    Set("help", "help.htm");
    fakes.rosToolbar->FailOn("SetButtonState");

    EXPECT_TRUE(ApplyToolbarSettings(settings, Context()));
    EXPECT_EQ(help, "");
}

TEST_F(PanelSettingsTest, TheBackdropReadsTheSizesLeftByTheWindowBlockAndThePanelKeys) {
    // Written directly in place of a run of the window block. They differ from the designed 272 x
    // 190, so the backdrop must read the panel's current size.
    fakes.rosBackground->width = 640;
    fakes.rosBackground->height = 480;
    // Negative positions are valid and reach both the panel and its backdrop.
    Set("nav.left", "-3");
    Set("nav.top", "400");
    Set("nav", "nav.txt");
    system.AddFile("/lesson/scripts/nav.txt");

    EXPECT_TRUE(ApplyNavSettings(settings, Context()));
    EXPECT_EQ(
        Since(0, "rosNav."),
        (std::vector<std::string>{"rosNav.BringToFront", "rosNav.BaseFolder=/lesson/scripts",
                                  "rosNav.Left=-3", "rosNav.Top=400", "rosNav.ShowToolTips=true",
                                  "rosNav.SetBackdrop(none,640,480,-3,400,1)",
                                  "rosNav.LoadScript(/lesson/scripts/nav.txt)"}));
    EXPECT_TRUE(manager.errors.empty());
}

// Follows the same rule as the toolbar: without the key the block fails, while a key naming a
// missing file only adds a notice.
TEST_F(PanelSettingsTest, NavigationFailsWithoutItsScriptKeyAndReportsAMissingScript) {
    EXPECT_FALSE(ApplyNavSettings(settings, Context()));
    EXPECT_EQ(manager.errors,
              (std::vector<fakes::FakeToolManager::Notice>{{5, "Nav script file"}}));

    // Cleared so that the second comparison sees the second run's notice alone.
    manager.errors.clear();
    Set("nav", "gone.txt");
    EXPECT_TRUE(ApplyNavSettings(settings, Context()));
    EXPECT_EQ(manager.errors, (std::vector<fakes::FakeToolManager::Notice>{{5, "gone.txt"}}));
}

// Each panel statement stands on its own, even within the position keys: Left fails, but Top is
// still set to 9 and the script still loads. The manager hears of none of it.
TEST_F(PanelSettingsTest, FailingPanelOperationsAreSkippedWithoutReport) {
    fakes.rosNav->FailOn("BringToFront");
    fakes.rosNav->FailOn("SetBackdrop");
    fakes.rosNav->FailOn("Left");
    Set("nav.left", "5");
    Set("nav.top", "9");
    Set("nav", "nav.txt");
    system.AddFile("/lesson/scripts/nav.txt");

    EXPECT_TRUE(ApplyNavSettings(settings, Context()));
    EXPECT_EQ(fakes.rosNav->top, 9);
    EXPECT_EQ(fakes.rosNav->scripts, (std::vector<std::string>{"/lesson/scripts/nav.txt"}));
    EXPECT_TRUE(manager.errors.empty());
}

}  // namespace
}  // namespace drillbook::testing
