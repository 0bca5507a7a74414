// The test doubles themselves: the shared log, failure injection and the factory's pointers,
// which every other test relies on.
#include <gtest/gtest.h>

#include "CallLogMatchers.h"
#include "fakes/FakeControlFactory.h"
#include "fakes/FakeToolManager.h"
#include "support/Errors.h"

namespace drillbook::fakes {
namespace {

// The manager is handed the log that the factory's controls and system write to. Entries leave out
// some arguments: the true given to SetButtonState and the tool given to ReportError do not
// appear. The width of 272 is the layout's 4080 divided by 15.
TEST(Fakes, CallsOfAllDoublesLandInOneLogInTheirOrder) {
    FakeControlFactory fakes;
    FakeToolManager mgr(fakes.log);
    auto form = fakes.CreateForm(ControlLayout("frmDrillbook", 0, 0, 6570, 4035));
    auto panel =
        fakes.CreateButtonPanel(*form, ControlLayout("rosBackground", 840, 105, 4080, 2850));

    // Taken once the controls exist, so that anything logged while creating them stays out of the
    // comparison.
    const std::size_t mark = fakes.log.Mark();
    panel->SetButtonState("btnSet1", 1, true);
    form->SetEnabled(false);
    mgr.ReportError(nullptr, 5, "a.bmp");
    fakes.system.ProcessPendingMessages();
    fakes.system.SetMousePointer(11);

    EXPECT_EQ(
        fakes.log.Since(mark),
        (std::vector<std::string>{"rosBackground.SetButtonState(btnSet1,1)", "Form.Enabled=false",
                                  "Mgr.ReportError(5,a.bmp)", "System.ProcessPendingMessages",
                                  "System.MousePointer=11"}));
    // Other entries may lie between the named ones, as ReportError does here, but the reversed
    // list must not match.
    EXPECT_TRUE(HasInOrder(fakes.log, {"Form.Enabled=false", "System.MousePointer=11"}, mark));
    EXPECT_FALSE(HasInOrder(fakes.log, {"System.MousePointer=11", "Form.Enabled=false"}, mark));
    // Window controls are addressed in pixels.
    EXPECT_EQ(fakes.rosBackground->Width(), 272);
}

TEST(Fakes, AnInjectedFailureThrowsTheChosenKindForTheChosenNumberOfCalls) {
    FakeControlFactory fakes;
    auto form = fakes.CreateForm(ControlLayout("frmDrillbook", 0, 0, 6570, 4035));
    auto panel = fakes.CreateButtonPanel(*form, ControlLayout("rosNav", 90, 690, 600, 450));
    // The count of 1 makes one call fail and the next succeed. The Width failure below has no
    // count and hits both later calls, because that one name covers the getter and SetWidth.
    fakes.rosNav->FailOn("SetButtonState", FailKind::Subscript, 1);
    fakes.rosNav->FailOn("Width");

    EXPECT_THROW(panel->SetButtonState("Help", 0, true), SubscriptError);
    EXPECT_EQ(fakes.rosNav->GetButtonState("Help"), 0) << "a failed call changes nothing";
    EXPECT_NO_THROW(panel->SetButtonState("Help", 1, true));
    EXPECT_THROW(panel->Width(), Failure);
    EXPECT_THROW(panel->SetWidth(3), Failure);
}

TEST(Fakes, TheFactoryForgetsDestroyedControlsAndTimersTickOnlyWhenRunning) {
    FakeControlFactory fakes;
    auto form = fakes.CreateForm(ControlLayout("frmDrillbook", 0, 0, 6570, 4035));
    auto timer = fakes.CreateTimer(*form, TimerLayout{"tmrExit", 500, false});
    int ticks = 0;
    timer->events.Timer = [&] { ++ticks; };

    EXPECT_FALSE(fakes.tmrExit->Tick());
    timer->SetEnabled(true);
    EXPECT_TRUE(fakes.tmrExit->Tick());
    EXPECT_EQ(ticks, 1);
    // The test owns the timer and the factory only observes it, so destroying it must clear
    // tmrExit, or a later use would reach a dead object.
    timer.reset();
    EXPECT_EQ(fakes.tmrExit, nullptr);
}

// If a message posted by a running one ran in the same pass, a message that posts itself again
// would keep that pass from ending.
TEST(Fakes, PendingMessagesRunAtTheNextProcessingAndMessagesPostedMeanwhileWait) {
    FakeControlFactory fakes;
    std::vector<int> ran;
    fakes.system.Post([&] {
        ran.push_back(1);
        fakes.system.Post([&] { ran.push_back(2); });
    });
    fakes.system.ProcessPendingMessages();
    EXPECT_EQ(ran, std::vector<int>{1});
    fakes.system.ProcessPendingMessages();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace drillbook::fakes
