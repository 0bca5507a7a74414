// The tool object's lifecycle as the host drives it: Init with its window placement and
// configuration notices, Startup and Show with the Rules script parsed until it parses, the
// resource announcements, the property operations, Shutdown, the screen's events and a failed
// screen creation.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "CallLogMatchers.h"
#include "fakes/FakeControlFactory.h"
#include "fakes/FakeToolManager.h"
#include "tool/CDrillbook.h"

namespace drillbook {
namespace {

using fakes::HasInOrder;
using Notices = std::vector<fakes::FakeToolManager::Notice>;
using Resources = std::vector<fakes::FakeToolManager::Resource>;

// Gives each test a tool wired to fakes and a manager whose settings and script work as they
// stand. Tests change settings before Init, since that is when they are read, and then compare the
// call log and the manager's records.
class CDrillbookTest : public ::testing::Test {
  protected:
    // The script files and the two keys naming them belong together: with both in place Init
    // raises no notice, which Initialised() relies on.
    CDrillbookTest() {
        system.AddFile("/lesson/scripts/tools.txt");
        system.AddFile("/lesson/scripts/nav.txt");
        Set("toolbar", "tools.txt");
        Set("nav", "nav.txt");
        Set("srlang", "en");
        *manager.rules = {
            "totalset 1",  "set 1",        "question Where?", "audio q0.wav",
            "answer Here", "answer There", "answer Nowhere",  "resopen Culture Tips, tickets.htm"};
    }

    void Set(const std::string& key, const std::string& value) {
        manager.settings->Set(key, value);
    }
    bool Init() { return tool->IToolTalk_Init(&manager, "drill-1", host); }
    // Init, then the log and the manager's records start empty.
    void Initialised() {
        // A failing ASSERT leaves this helper but not the calling test, whose body goes on with
        // the remaining checks.
        ASSERT_TRUE(Init());
        ASSERT_TRUE(manager.errors.empty()) << log.Dump();
        log.Clear();
        manager.resources.clear();
    }
    // Counts screen starts by the connection that each one logs; "en" is the srlang value set in
    // the constructor.
    std::size_t Starts() const { return log.Count("SR.Connect(en,1)"); }

    modDrillbook module;
    fakes::FakeControlFactory fakes;
    fakes::CallLog& log = fakes.log;
    fakes::FakeWindowSystem& system = fakes.system;
    fakes::FakeToolManager manager{log};
    WindowHandle host = system.NewWindow("Host");
    // Declared last and so destroyed first, while the module, the fakes and the manager it refers
    // to still exist.
    std::unique_ptr<CDrillbook> tool = std::make_unique<CDrillbook>(module, fakes);
};

TEST_F(CDrillbookTest, InitMakesTheWindowAnMdiChildOfTheHostsClientArea) {
    // Both children have the class MDIClient and the second is expected, so a search by class
    // alone that took the first match would fail here.
    system.AddChildWindow(host, "MDIClient", "Documents", "TitledMdi");
    const WindowHandle mdi = system.AddChildWindow(host, "MDIClient", "", "Mdi");

    EXPECT_TRUE(Init());
    EXPECT_EQ(system.parents[fakes.Form], mdi);
    EXPECT_EQ(fakes.Form->style, fakes::FakeFormWindow::kInitialStyle | WindowStyle::Child);
    // Built from the fake's initial bits, so the check also fails if Init drops a bit it should
    // leave alone.
    EXPECT_EQ(fakes.Form->exStyle,
              (fakes::FakeFormWindow::kInitialExStyle & ~WindowStyle::ExAppWindow) |
                  WindowStyle::ExMdiChild);
    // The window has to be placed before the settings are read.
    EXPECT_TRUE(HasInOrder(log, {"System.SetParent(Form,Mdi)", "Mgr.GetSettings"}));
    EXPECT_TRUE(manager.errors.empty());
    EXPECT_EQ(tool->IToolTalk_ID(), "drill-1");
    for (IToolTalk* caller : manager.callers) EXPECT_EQ(caller, tool.get());
}

TEST_F(CDrillbookTest, ToolsOfOneProcessShareOneModuleStateThatALaterInitOverwrites) {
    Set("rightwav", "right");
    Set("wrongwav", "wrong");
    ASSERT_TRUE(Init());

    fakes::FakeControlFactory otherFakes;
    otherFakes.system.AddFile("/lesson/scripts/tools.txt");
    otherFakes.system.AddFile("/lesson/scripts/nav.txt");
    fakes::FakeToolManager otherManager(otherFakes.log);
    otherManager.settings->Set("toolbar", "tools.txt");
    otherManager.settings->Set("nav", "nav.txt");
    // The second manager has a rightwav but no wrongwav, so one module value is replaced and the
    // other survives from the first Init.
    otherManager.settings->Set("rightwav", "yes");
    otherManager.picturePath = "/other/pictures/";
    CDrillbook other(module, otherFakes);
    ASSERT_TRUE(other.IToolTalk_Init(&otherManager, "drill-2", nullptr));

    EXPECT_EQ(module.gRightWav, "yes");
    EXPECT_EQ(module.gWrongWav, "wrong") << "a key missing later keeps the earlier value";
    EXPECT_EQ(module.gPicturePath, "/other/pictures/");
    EXPECT_EQ(tool->IToolTalk_ID(), "drill-1");
    EXPECT_EQ(other.IToolTalk_ID(), "drill-2");
}

TEST_F(CDrillbookTest, WithoutAnMdiClientTheWindowStaysOnTheDesktop) {
    // The host has no child windows in this test, so the search finds nothing and the parent is
    // logged as "none".
    EXPECT_TRUE(Init());
    EXPECT_TRUE(log.Contains("System.SetParent(Form,none)"));
}

TEST_F(CDrillbookTest, AConfigurationFailureAddsItsNoticeAndInitStillSucceeds) {
    // In both rows the last {11, ""} comes from Init itself, after the loader has returned false;
    // the notices before it come from the loader.
    const struct {
        const char* name;
        std::shared_ptr<SettingsCollection> settings;
        Notices notices;
    } rows[] = {
        {"empty settings",
         std::make_shared<SettingsCollection>(),
         {{0, "Empty Collection"}, {11, ""}, {11, ""}}},
        {"no toolbar key",
         std::make_shared<SettingsCollection>(),
         {{5, "Toolbar script file"}, {0, "Toolbar"}, {11, ""}}},
    };
    // Leaves the toolbar key as the missing one of the two, so this row differs from wholly empty
    // settings.
    rows[1].settings->Set("nav", "nav.txt");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tool = std::make_unique<CDrillbook>(module, fakes);
        manager.settings = row.settings;
        manager.errors.clear();
        EXPECT_TRUE(Init());
        EXPECT_EQ(manager.errors, row.notices);
    }
}

TEST_F(CDrillbookTest, AFailureInsideInitIsReportedAndInitGivesFalse) {
    // The fixture has already built the tool. The failure still shows up in Init, because the
    // window is created when its handle is first read.
    fakes.FailOn("CreateForm");
    EXPECT_FALSE(Init());
    EXPECT_EQ(manager.errors, (Notices{{1, "IToolTalk_Init"}}));

    fakes.StopFailing("CreateForm");
    manager.errors.clear();
    tool = std::make_unique<CDrillbook>(module, fakes);
    // This time the window gets created and the failure comes one step later, while it is being
    // placed; the notice is the same.
    system.FailOn("FindChildWindow");
    EXPECT_FALSE(Init());
    EXPECT_EQ(manager.errors, (Notices{{1, "IToolTalk_Init"}}));
}

TEST_F(CDrillbookTest, InitWithoutAManagerFailsTowardsTheHost) {
    // Loading the configuration throws for want of a manager, and the notice in Init's catch block
    // throws again for the same reason, so the second exception leaves Init.
    EXPECT_THROW(tool->IToolTalk_Init(nullptr, "drill-1", host), std::exception);
}

TEST_F(CDrillbookTest, ShowBeforeStartupParsesOnceStartsOnceAndAnnouncesTheResources) {
    Set("help", "help.htm");
    Initialised();

    // Show finds no parsed script and calls Startup, which parses and calls Show again; the counts
    // of one prove that the outer Show does not start the screen a second time.
    tool->IToolTalk_Show();
    EXPECT_EQ(manager.rulesRequests, 1);
    EXPECT_EQ(Starts(), 1u);
    // The numbers are 2 for open, 1 for update and 0 for close. The first entry comes from the
    // script's resopen line, the other three from Show. Culture Tips is closed in spite of that
    // line, because no setting gave the tool such a resource.
    EXPECT_EQ(manager.resources, (Resources{{"Culture Tips", 2, "tickets.htm"},
                                            {"Help", 1, "help.htm"},
                                            {"Culture Tips", 0, std::nullopt},
                                            {"Learning Strategies", 0, std::nullopt}}));
    EXPECT_TRUE(HasInOrder(log, {"SR.Connect(en,1)", "Mgr.ResourceCommand(Help,1,help.htm)"}));
    EXPECT_TRUE(manager.errors.empty()) << log.Dump();
    ASSERT_EQ(module.gQuestions.size(), 1u);
    EXPECT_EQ(module.gQuestions[0].Answers.size(), 3u);
}

TEST_F(CDrillbookTest, StartupAfterASuccessfulParseOnlyShowsTheScreenAgain) {
    Initialised();
    tool->IToolTalk_Startup();
    tool->IToolTalk_Startup();
    EXPECT_EQ(manager.rulesRequests, 1);
    EXPECT_EQ(Starts(), 2u);
    // One entry from the resopen line, which runs with the single parse, and three for each of the
    // two shows: seven in all.
    EXPECT_EQ(manager.resources.size(), 1u + 2 * 3);
}

TEST_F(CDrillbookTest, ARulesScriptThatCannotBeUsedIsReportedAndAskedForAgain) {
    // The first two rows stop before parsing. In the third the parser reports the line and returns
    // false, which adds "Invalid Rules"; in the last it throws, so the catch block in Startup
    // reports instead.
    const struct {
        const char* name;
        std::shared_ptr<RulesCollection> rules;
        Notices notices;
    } rows[] = {
        {"no lines", std::make_shared<RulesCollection>(), {{11, "Missing Rules"}}},
        {"no collection", nullptr, {{11, "Missing Rules"}}},
        {"a failing line",
         std::make_shared<RulesCollection>(RulesCollection{"answer Early"}),
         {{3, "answer Early"}, {11, "Invalid Rules"}}},
        {"no question at all",
         std::make_shared<RulesCollection>(RulesCollection{"set 1"}),
         {{1, "IToolTalk"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tool = std::make_unique<CDrillbook>(module, fakes);
        // Cleared before Initialised(), which insists on an empty list and would otherwise trip
        // over the notices of the previous row.
        manager.errors.clear();
        Initialised();
        manager.rules = row.rules;
        // Initialised() does not reset this counter, so each row does it here.
        manager.rulesRequests = 0;

        tool->IToolTalk_Show();
        EXPECT_EQ(manager.errors, row.notices);
        tool->IToolTalk_Show();
        EXPECT_EQ(manager.rulesRequests, 2) << "the script is asked for again";
        // The second Show repeats the whole attempt, notices included, so their number doubles.
        EXPECT_EQ(manager.errors.size(), 2 * row.notices.size());
        EXPECT_EQ(Starts(), 0u) << "nothing is shown";
        EXPECT_TRUE(manager.resources.empty());
    }
}

TEST_F(CDrillbookTest, AFailureWhileShowingFromStartupIsReportedAsAStartupFailure) {
    Initialised();
    fakes.SR->FailOn("Connect");
    // Parsing succeeds and the following show fails inside Startup, which turns the exception into
    // a notice. The script still counts as parsed, so the next Show does not pass through Startup
    // and its catch block.
    tool->IToolTalk_Startup();
    EXPECT_EQ(manager.errors, (Notices{{1, "IToolTalk"}}));

    // With the script parsed, a Show from the host lets the failure reach the host.
    EXPECT_THROW(tool->IToolTalk_Show(), std::exception);
}

TEST_F(CDrillbookTest, ToolbarPressesOpenResourcesByNameInAnyCaseOrGoToTheHost) {
    Set("help", "help.htm");
    Set("learningstrategy", "ls.htm");
    Initialised();

    // The handler is called directly with mixed spellings. The manager must receive each name as
    // typed, and Culture TIPS opens with empty text because this test sets no such resource.
    tool->m_MyForm_ToolbarClicked("help");
    tool->m_MyForm_ToolbarClicked("Culture TIPS");
    tool->m_MyForm_ToolbarClicked("Learning Strategies");
    tool->m_MyForm_ToolbarClicked("Next");
    EXPECT_EQ(manager.resources, (Resources{{"help", 2, "help.htm"},
                                            {"Culture TIPS", 2, ""},
                                            {"Learning Strategies", 2, "ls.htm"}}));
    EXPECT_EQ(manager.toolbarCommands, (std::vector<std::string>{"Next"}));

    // The screen's panel raises the event that reaches the handler.
    fakes.rosToolbar->Press("Glossary");
    EXPECT_EQ(manager.toolbarCommands, (std::vector<std::string>{"Next", "Glossary"}));
}

TEST_F(CDrillbookTest, NavigationAndNoticesOfTheScreenReachTheManagerUnchanged) {
    Initialised();
    // Calls the two handlers directly; neither may change the text, and the manager must see this
    // tool as the caller.
    tool->m_MyForm_NavigationClicked("Main Menu");
    tool->m_MyForm_NotifyError(13, "Invalid use of Null");
    EXPECT_EQ(manager.navigations, (std::vector<std::string>{"Main Menu"}));
    EXPECT_EQ(manager.errors, (Notices{{13, "Invalid use of Null"}}));
    for (IToolTalk* caller : manager.callers) EXPECT_EQ(caller, tool.get());
}

TEST_F(CDrillbookTest, MoveKeepsWhatTheHostLeavesOutAndThePropertiesAreTheWindowsTwips) {
    Initialised();
    // Writing the fake's fields directly logs nothing, so the first Move can be compared with the
    // complete log.
    fakes.Form->left = 100;
    fakes.Form->top = 200;
    fakes.Form->width = 6000;
    fakes.Form->height = 4000;

    // The host calls through its interface, which leaves the last three values out.
    IToolTalk& talk = *tool;
    talk.IToolTalk_Move(1440);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"Form.Move(1440,200,6000,4000)"}));
    // Width alone is left out, in the middle of the list, and keeps the 6000 from before.
    talk.IToolTalk_Move(1, 2, std::nullopt, 4);
    EXPECT_TRUE(log.Contains("Form.Move(1,2,6000,4)"));

    tool->IToolTalk_SetLeft(15.5f);
    tool->IToolTalk_SetTop(30);
    tool->IToolTalk_SetWidth(4500);
    tool->IToolTalk_SetHeight(3000);
    // Exact comparison works because 15.5 has an exact binary form and the value is stored without
    // arithmetic.
    EXPECT_EQ(tool->IToolTalk_Left(), 15.5f);
    EXPECT_EQ(tool->IToolTalk_Top(), 30.0f);
    EXPECT_EQ(tool->IToolTalk_Width(), 4500.0f);
    EXPECT_EQ(tool->IToolTalk_Height(), 3000.0f);
}

TEST_F(CDrillbookTest, EnablingAPanelButtonSetsItUpAndDisablingSetsItDown) {
    Initialised();
    tool->IToolTalk_SetNavEnabled("Main Menu", false);
    EXPECT_FALSE(tool->IToolTalk_NavEnabled("Main Menu"));
    tool->IToolTalk_SetNavEnabled("Main Menu", true);
    EXPECT_TRUE(tool->IToolTalk_NavEnabled("Main Menu"));
    tool->IToolTalk_SetToolbarEnabled("Help", false);
    EXPECT_FALSE(tool->IToolTalk_ToolbarEnabled("Help"));
    // Disabling logs state 1 and enabling state 0. The full list also shows that each query asks
    // the panel again rather than a copy kept in the tool.
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{
                                 "rosNav.SetButtonState(Main Menu,1)",
                                 "rosNav.IsButtonEnabled(Main Menu)",
                                 "rosNav.SetButtonState(Main Menu,0)",
                                 "rosNav.IsButtonEnabled(Main Menu)",
                                 "rosToolbar.SetButtonState(Help,1)",
                                 "rosToolbar.IsButtonEnabled(Help)",
                             }));
}

TEST_F(CDrillbookTest, HideOnlyHidesTheWindow) {
    Initialised();
    tool->IToolTalk_Show();
    // Drops the entries made by Show, so the comparison below covers Hide alone.
    log.Clear();
    tool->IToolTalk_Hide();
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"Form.Visible=false"}));
}

TEST_F(CDrillbookTest, ShutdownClosesTheVideoLetsMessagesRunUnloadsAndDeletesTheRecording) {
    Initialised();
    tool->IToolTalk_Show();
    // The recording has to exist beforehand, or its absence after the shutdown would prove
    // nothing.
    system.AddFile(module.gRecordFile);
    // Stands for a handler still waiting at shutdown; its entry must come before the window is
    // unloaded.
    system.Post([this] { log.Add("message ran"); });
    log.Clear();

    tool->IToolTalk_Shutdown();
    EXPECT_EQ(
        log.Entries(),
        (std::vector<std::string>{
            "Orvmovie.CloseVideo", "System.ProcessPendingMessages", "message ran", "Form.Unloaded",
            "System.DeleteFile(" + module.gRecordFile + ")", "Mgr.ToolShutDown"}))
        << log.Dump();
    EXPECT_FALSE(system.files.contains(module.gRecordFile));
    EXPECT_EQ(manager.shutdowns, 1);
    EXPECT_EQ(fakes.Form, nullptr);
}

TEST_F(CDrillbookTest, AScreenThatCannotBeCreatedIsShownInTwoMessageBoxes) {
    // An arbitrary value that must turn up as decimal text in the second message box.
    system.lastSystemError = 1455;
    tool = std::make_unique<CDrillbook>(
        module, fakes, [](modDrillbook&, ControlFactory&) -> std::unique_ptr<frmDrillbook> {
            throw std::bad_alloc();
        });
    // The text after the number is what() of std::bad_alloc, whose wording the standard leaves to
    // the library; this expects the form used by libstdc++ and libc++.
    EXPECT_EQ(system.messageBoxes,
              (std::vector<std::pair<std::string, std::string>>{
                  {"Error: 7, std::bad_alloc", "Drillbook"}, {"1455", "LastDLLError"}}));

    tool = std::make_unique<CDrillbook>(
        module, fakes, [](modDrillbook&, ControlFactory&) -> std::unique_ptr<frmDrillbook> {
            throw std::runtime_error("no screen");
        });
    // The boxes of the first failure are still at 0 and 1, so index 2 is the first box of the
    // second failure.
    EXPECT_EQ(system.messageBoxes.at(2).first, "Error: 5, no screen");

    // The tool lives on without a screen: Init cannot place a window.
    EXPECT_FALSE(Init());
    // Init stores the manager before it asks for the screen, so the missing screen can still be
    // reported as a notice.
    EXPECT_EQ(manager.errors, (Notices{{1, "IToolTalk_Init"}}));
}

}  // namespace
}  // namespace drillbook
