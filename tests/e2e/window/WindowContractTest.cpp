// The component's window contract, seen from a host: the real libdrillbook loaded with
// dlopen, given a main window whose MDI area is a plain QMdiArea, a marked child, or a handle
// that is no widget at all.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QThread>
#include <QToolBar>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <drillbook/tool/IToolTalk.h>

#include "ComponentLibrary.h"
#include "HostWindow.h"
#include "LessonManager.h"
#include "host/TestFolders.h"
#include "platform/common/ThreadName.h"

namespace drillbook::e2e {
namespace {

using host::ComponentLibrary;
using host::LessonManager;
using host::ManagerEvent;
using host::testing_support::ScopedEnv;
using host::testing_support::TempFolder;

const ComponentLibrary& Component() {
    static const ComponentLibrary library({DRILLBOOK_COMPONENT});
    return library;
}

// A tool object of the real component over the sample lesson, with the manager's notices.
class Tool : public ::testing::Test {
  protected:
    Tool()
        : runtimeEnv("XDG_RUNTIME_DIR", runtime.Path().string()),
          manager(
              LessonManager::CanonicalLessonFolder(DRILLBOOK_SAMPLE_LESSON),
              [this](const ManagerEvent& event) {
                  if (event.kind == ManagerEvent::Kind::ReportError) {
                      notices.push_back(host::DriverLine(event));
                  }
              },
              nullptr),
          tool(Component().CreateTool()) {
        window.resize(900, 700);
    }
    ~Tool() override {
        tool.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The MDI area whose sub-window holds the tool's window; null when it is not in one.
    QMdiArea* AreaOfToolWindow() const {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() != "frmDrillbook") continue;
            auto* sub = qobject_cast<QMdiSubWindow*>(widget->parentWidget());
            return sub ? sub->mdiArea() : nullptr;
        }
        return nullptr;
    }

    TempFolder runtime;
    ScopedEnv runtimeEnv;
    std::vector<std::string> notices;
    LessonManager manager;
    // The host's window outlives the tool, as in any host.
    QMainWindow window;
    ComponentLibrary::ToolPtr tool;
};

TEST_F(Tool, TakesAPlainMdiAreaAmongTheMainWindowsChildren) {
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.show();
    ASSERT_TRUE(tool->IToolTalk_Init(&manager, "Drillbook", &window));
    EXPECT_EQ(AreaOfToolWindow(), area);
    EXPECT_EQ(notices, std::vector<std::string>{});
}

TEST_F(Tool, TakesThePlainMdiAreaItselfAsTheParent) {
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.show();
    ASSERT_TRUE(tool->IToolTalk_Init(&manager, "Drillbook", area));
    EXPECT_EQ(AreaOfToolWindow(), area);
    EXPECT_EQ(notices, std::vector<std::string>{});
}

TEST_F(Tool, PrefersAMarkedMdiClientToAPlainMdiArea) {
    auto* central = new QWidget(&window);
    new QMdiArea(central);
    auto* marked = new QMdiArea(central);
    marked->setProperty("windowClass", "MDIClient");
    window.setCentralWidget(central);
    ASSERT_TRUE(tool->IToolTalk_Init(&manager, "Drillbook", &window));
    EXPECT_EQ(AreaOfToolWindow(), marked);
}

TEST_F(Tool, RefusesAParentHandleThatIsNoWidgetOfTheProcess) {
    window.setCentralWidget(new QMdiArea(&window));
    window.show();
    struct Row {
        const char* name;
        WindowHandle handle;
    };
    const Row rows[] = {
        {"the main window's winId()", reinterpret_cast<WindowHandle>(window.winId())},
        {"a number that is no address", reinterpret_cast<WindowHandle>(std::uintptr_t{0x1c00005})},
    };
    for (const Row& row : rows) {
        notices.clear();
        ComponentLibrary::ToolPtr refused = Component().CreateTool();
        EXPECT_FALSE(refused->IToolTalk_Init(&manager, "Drillbook", row.handle)) << row.name;
        EXPECT_EQ(notices, std::vector<std::string>{"manager ReportError 1 \"IToolTalk_Init\""})
            << row.name;
    }
}

// drillbook-host itself: the learner's window on the sample lesson.
class Host : public ::testing::Test {
  protected:
    Host() : runtimeEnv("XDG_RUNTIME_DIR", runtime.Path().string()) {}
    TempFolder runtime;
    ScopedEnv runtimeEnv;
};

TEST_F(Host, NamesTheLessonHidesTheLogAndOrdersResourcesAsTheToolDoes) {
    host::HostWindow window(Component(), false);
    window.show();
    ASSERT_TRUE(window.OpenLesson(DRILLBOOK_SAMPLE_LESSON));
    ASSERT_TRUE(window.StartTool());
    EXPECT_EQ(window.windowTitle(), "Drillbook sample lesson - Drillbook");

    auto* log = window.findChild<QDockWidget*>("HostLogDock");
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->isVisible());
    auto* showLog = window.findChild<QAction*>("ShowLogAction");
    ASSERT_NE(showLog, nullptr);
    showLog->trigger();
    EXPECT_TRUE(log->isVisible());

    // The sample's Rules script announces Learning Strategies before Show announces all three.
    auto* bar = window.findChild<QToolBar*>("ResourceBar");
    ASSERT_NE(bar, nullptr);
    QStringList names;
    for (const QAction* action : bar->actions()) names << action->text();
    EXPECT_EQ(names, (QStringList{"Help", "Culture Tips", "Learning Strategies"}));
    window.CloseLesson();
}

// The names of the component's threads that run in this process.
std::vector<std::string> ComponentThreads() {
    std::vector<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind(platform::kThreadNamePrefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// Waits until `holds` is true, or for as long as only a hang would take; true when it holds.
template <typename Condition>
bool WaitUntil(Condition holds) {
    const QDeadlineTimer deadline(5000);
    while (!holds() && !deadline.hasExpired()) QThread::msleep(1);
    return holds();
}

// Run alone, in a process of its own (as ctest runs it): the pictures are not decoded yet.
TEST_F(Host, LeavesNoThreadOfItsOwnOnceTheToolIsReleased) {
    host::HostWindow window(Component(), false);
    window.show();
    ASSERT_TRUE(window.OpenLesson(DRILLBOOK_SAMPLE_LESSON));
    ASSERT_TRUE(window.StartTool());
    // The first screen's panels decode their pictures ahead on a thread pool of the component.
    EXPECT_TRUE(WaitUntil([] { return !ComponentThreads().empty(); }));
    window.CloseLesson();
    // Qt's threads are detached: one that has ended its run may take a moment more to exit, but
    // far less than the deadline. A pool left running keeps its threads for 30 s.
    EXPECT_TRUE(WaitUntil([] { return ComponentThreads().empty(); })) << ::testing::PrintToString(ComponentThreads());
}

TEST_F(Host, ShowsTheLogFromTheStartWhenAsked) {
    host::HostWindow window(Component(), false, true);
    window.show();
    auto* log = window.findChild<QDockWidget*>("HostLogDock");
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isVisible());
}

}  // namespace
}  // namespace drillbook::e2e
