/*
 * Puts one lesson on screen at a time: it makes a manager for the lesson's folder, gives it to a
 * tool object from the component, and turns what the tool reports into status messages, log lines,
 * resource buttons and pages. Control runs from OpenLesson to StartTool to CloseLesson, and
 * opening a lesson closes the current one first. Tool calls come back through the manager's
 * callbacks while the tool is still inside its own code, so the step to another lesson waits for
 * the event loop. The shutDown_ flag, set by the event handler and read by CloseLesson, keeps a
 * tool from being shut down twice.
 */
#include "HostWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <exception>
#include <filesystem>

#include <drillbook/lessonfolder/FilesInsideFolder.h>
#include <drillbook/lessonfolder/LessonTitle.h>

#include <drillbook/tool/IToolTalk.h>
#include "LessonChooser.h"
#include "LessonPaths.h"

namespace drillbook::host {
namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// The resource buttons in the order the tool announces them; others follow in their own order.
constexpr const char* kToolResourceOrder[] = {"Help", "Culture Tips", "Learning Strategies"};

// The position in kToolResourceOrder, or 3 for a name outside it: "Help" gives 0 and "Learning
// Strategies" gives 2. Unknown names share that last rank, so they sort behind the known ones. The
// match is exact, including case.
int ResourceRank(const QString& name) {
    int rank = 0;
    for (const char* known : kToolResourceOrder) {
        if (name == QLatin1String(known)) return rank;
        ++rank;
    }
    return rank;
}

}  // namespace

// Only the widgets are built here; manager and tool come with OpenLesson. `component` is kept by
// reference, so it must outlive the window. The widgets have this window as their parent, and Qt
// deletes them with it.
HostWindow::HostWindow(const ComponentLibrary& component, bool interactive, bool showLog)
    : component_(component), interactive_(interactive) {
    setObjectName("DrillbookHost");
    setWindowTitle("Drillbook");
    resize(1000, 760);

    // A plain QMdiArea: the tool takes the first one among the window's children.
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("MDIClient");
    // A window made smaller than the tool's still reaches all of it.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);

    log_ = new LogPanel(this);
    log_->setObjectName("HostLog");
    auto* logDock = new QDockWidget("Log", this);
    logDock->setObjectName("HostLogDock");
    logDock->setWidget(log_);
    addDockWidget(Qt::BottomDockWidgetArea, logDock);
    resizeDocks({logDock}, {110}, Qt::Vertical);
    // The log is for the lesson's author; a learner sees it only when asking for it.
    logDock->setVisible(showLog);

    resourceView_ = new LessonPageView(this);
    resourceView_->setObjectName("ResourcePanel");
    resourceView_->setOpenLinks(false);
    resourceDock_ = new QDockWidget("Resource", this);
    resourceDock_->setObjectName("ResourceDock");
    resourceDock_->setWidget(resourceView_);
    addDockWidget(Qt::RightDockWidgetArea, resourceDock_);
    // Stays hidden until OpenResource has a page to show.
    resourceDock_->hide();

    resourceBar_ = addToolBar("Resources");
    resourceBar_->setObjectName("ResourceBar");

    QMenu* lessonMenu = menuBar()->addMenu("&Lesson");
    if (interactive_) {
        lessonMenu->addAction("&Open lesson...", this, [this] { ChooseLesson(); });
        lessonMenu->addAction("&Show the tool again", this, [this] { ShowToolAgain(); });
    }
    lessonMenu->addAction("&Quit", this, &QWidget::close);
    // The dock's own toggle action follows the dock's visibility, so the menu's check mark stays
    // right when the log is closed by its title bar.
    QAction* showLogAction = logDock->toggleViewAction();
    showLogAction->setText("&Log of the tool's calls");
    showLogAction->setObjectName("ShowLogAction");
    menuBar()->addMenu("&View")->addAction(showLogAction);
    statusBar()->showMessage("No lesson open");
}

// This body runs before the members and child widgets are destroyed, so the tool can still reach
// its manager and the log while it shuts down.
HostWindow::~HostWindow() { CloseLesson(); }

std::string HostWindow::LessonFolder() const {
    return manager_ ? manager_->LessonFolder() : std::string();
}

// A failure after the manager is made leaves it, and the tool if there is one, in place until the
// next CloseLesson. Success means only that Init has run; the caller still has to call StartTool.
bool HostWindow::OpenLesson(const std::string& folder) {
    // The old tool was given a raw pointer to the old manager, so it must be gone before manager_
    // is replaced.
    CloseLesson();
    std::string canonical;
    try {
        canonical = LessonManager::CanonicalLessonFolder(folder);
    } catch (const std::exception& e) {
        // A bad folder takes the notice path, which can reach noticeListener too; the failures
        // further down are only logged.
        OnNotice(e.what());
        return false;
    }
    // Both callbacks capture this window, which owns the manager and so outlives it.
    manager_ = std::make_unique<LessonManager>(
        canonical, [this](const ManagerEvent& event) { OnManagerEvent(event); },
        [this](const std::string& notice) { OnNotice(notice); });
    tool_ = component_.CreateTool();
    shutDown_ = false;
    if (!tool_) {
        Log("the component could not create a tool object");
        return false;
    }
    setWindowTitle(FromUtf8(LessonTitle(canonical)) + " - Drillbook");
    statusBar()->showMessage("Lesson " + FromUtf8(canonical));
    Log("Lesson " + FromUtf8(canonical));
    try {
        // The tool finds the MDI area among the children of the window it is given.
        if (!tool_->IToolTalk_Init(manager_.get(), kToolId, static_cast<QWidget*>(this))) {
            Log("IToolTalk_Init returned false");
            return false;
        }
    } catch (const std::exception& e) {
        Log(QString("IToolTalk_Init failed: ") + e.what());
        return false;
    }
    // Notices folded during Init are shown now instead of waiting for the tool's next call.
    FlushNotices();
    FitToolWindow();
    return true;
}

// Finds the smallest size that covers both the present view and each subwindow, then adds the
// difference to the whole window. With a view of 900 by 600 and a subwindow of 1024 by 768 at the
// origin, the window grows by 124 by 168. It never shrinks.
void HostWindow::FitToolWindow() {
    // The whole tool window must lie in the MDI area's view: a click outside it lands on
    // nothing, for a person and for the driver alike.
    QSize needed = mdiArea_->viewport()->size();
    for (const QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        // QRect's right() and bottom() are the last pixels inside the rectangle, so 1 is added to
        // get an extent: right() is 1023 for a width of 1024 at x = 0.
        needed =
            needed.expandedTo(QSize(sub->geometry().right() + 1, sub->geometry().bottom() + 1));
    }
    const QSize grow = needed - mdiArea_->viewport()->size();
    if (grow.width() > 0 || grow.height() > 0) {
        resize(size() + grow.expandedTo(QSize(0, 0)));
    }
}

// Needs the tool that OpenLesson made; without one it returns false at once. An exception from the
// tool ends here as a log line, so callers need only look at the result.
bool HostWindow::StartTool() {
    if (!tool_) return false;
    try {
        tool_->IToolTalk_Startup();
        FlushNotices();
        return true;
    } catch (const std::exception& e) {
        Log(QString("IToolTalk_Startup failed: ") + e.what());
        return false;
    }
}

// The order matters: the tool is told to shut down while its manager still answers, then it is
// released, and only then does the manager go. A second call finds no tool, manager or buttons
// left to release.
void HostWindow::CloseLesson() {
    // The flag is set once the tool itself has reported ToolShutDown, and such a tool is only
    // released.
    if (tool_ && !shutDown_) {
        try {
            tool_->IToolTalk_Shutdown();
        } catch (const std::exception& e) {
            // The failure is logged and the release goes on. The destructor comes this way too,
            // and an exception leaving it would end the program.
            Log(QString("IToolTalk_Shutdown failed: ") + e.what());
        }
    }
    ReleaseTool();
    manager_.reset();
    // Deleting a QAction also takes it off the toolbar, so the next lesson starts with an empty
    // bar.
    for (auto& [name, entry] : resources_) delete entry.first;
    resources_.clear();
    resourceDock_->hide();
    shownResource_.clear();
}

// Does not call IToolTalk_Shutdown. The flag belongs to the tool being dropped, so it is cleared
// with it and cannot make CloseLesson skip the shutdown of the next one.
void HostWindow::ReleaseTool() {
    tool_.reset();
    shutDown_ = false;
}

// The lesson ends when the window is closed, not when the object is destroyed; the destructor's
// own CloseLesson then has nothing left to do.
void HostWindow::closeEvent(QCloseEvent* event) {
    CloseLesson();
    event->accept();
}

void HostWindow::Log(const QString& line) {
    log_->AppendLine(line);
    WriteLogFile(line);
}

// The new file replaces the current one only once it is open, so a failed call leaves the earlier
// log file in use. Existing content is kept, as lines are appended.
bool HostWindow::SetLogFile(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return false;
    logFile_ = std::move(file);
    return true;
}

void HostWindow::LogToolEvent(const std::string& line) {
    WriteLogFile(FromUtf8(RelativizeTraceLine(line, LessonFolder())));
}

void HostWindow::WriteLogFile(const QString& line) {
    if (!logFile_) return;
    // A line at a time, so that whoever reads the file sees each one as it happens.
    logFile_->write(line.toUtf8() + '\n');
    logFile_->flush();
}

// One notice may give no line or several, because noticeFolder_ can hold some back for a summary
// that FlushNotices fetches.
void HostWindow::OnNotice(const std::string& notice) {
    for (const std::string& line : noticeFolder_.Add(notice)) ShowNotice(line);
}

void HostWindow::FlushNotices() {
    for (const std::string& line : noticeFolder_.Flush()) ShowNotice(line);
}

void HostWindow::ShowNotice(const std::string& line) {
    Log(FromUtf8(line));
    if (noticeListener) noticeListener(line);
}

// Runs in the middle of a call the tool is making, so the tool must not be destroyed from here.
// Folded notices come out first to keep the log in order, and the listener is called last, when
// the window and the log are up to date.
void HostWindow::OnManagerEvent(const ManagerEvent& event) {
    FlushNotices();
    // Drops the prefix DriverLine puts on each event, so "manager ToolShutDown" is logged as
    // "ToolShutDown".
    const QString line = FromUtf8(DriverLine(event)).mid(QString("manager ").size());
    switch (event.kind) {
        case ManagerEvent::Kind::ReportError:
            statusBar()->showMessage(
                QString("Notice %1: %2").arg(event.number).arg(FromUtf8(event.text)));
            break;
        case ManagerEvent::Kind::ResourceCommand:
            OnResourceCommand(event.text, event.number, event.resource);
            break;
        case ManagerEvent::Kind::NavigateTo:
            statusBar()->showMessage("Navigate to " + FromUtf8(event.text));
            // The tool is inside its own handler: choose after it has returned. Without a
            // choice the lesson goes on: its screen starts again.
            if (interactive_ && event.text == "Main Menu") {
                // Opening another lesson destroys the current tool, whose call is still on the
                // stack here. With this window as the timer's context, Qt drops the pending call
                // if the window is destroyed first.
                QTimer::singleShot(0, this, [this] {
                    if (!ChooseLesson()) ShowToolAgain();
                });
            }
            break;
        case ManagerEvent::Kind::ToolbarCommand:
            statusBar()->showMessage("Toolbar: " + FromUtf8(event.text));
            break;
        case ManagerEvent::Kind::ToolShutDown:
            // From now on CloseLesson skips IToolTalk_Shutdown and ShowToolAgain does nothing,
            // though the tool object is held until it is released.
            shutDown_ = true;
            statusBar()->showMessage("The tool has shut down");
            break;
        case ManagerEvent::Kind::GetSettings:
        case ManagerEvent::Kind::GetRules:
            break;
    }
    Log(line);
    if (managerListener) managerListener(event);
}

// Returns the button of that name, making it on first use; a name has one button until
// CloseLesson. A new one goes before the first button of higher rank, so equal ranks keep their
// order of arrival. With "Help" and "Learning Strategies" on the bar, "Culture Tips" (rank 1)
// lands between them.
QAction* HostWindow::ResourceAction(const QString& name) {
    auto found = resources_.find(name);
    if (found == resources_.end()) {
        auto* action = new QAction(name, this);
        action->setObjectName("Resource " + name);
        // insertAction appends when this stays null, which is the case when no button ranks
        // higher.
        QAction* before = nullptr;
        for (QAction* other : resourceBar_->actions()) {
            if (ResourceRank(other->text()) > ResourceRank(name)) {
                before = other;
                break;
            }
        }
        resourceBar_->insertAction(before, action);
        // The resource is looked up at the click, not captured here, so the button opens the one
        // most recently set for it.
        connect(action, &QAction::triggered, this,
                [this, name] { OpenResource(name, resources_[name].second); });
        found = resources_.emplace(name, std::make_pair(action, std::string())).first;
    }
    return found->second.first;
}

// Action 0 disables the button, 1 enables it, and 2 opens its resource without touching the
// enabled state. Actions 1 and 2 store a resource if one is given and otherwise keep the last:
// action 1 with "help.htm" followed by action 2 without a resource opens "help.htm". The button is
// made whatever the action is.
void HostWindow::OnResourceCommand(const std::string& name, int action,
                                   const std::optional<std::string>& resource) {
    const QString button = FromUtf8(name);
    QAction* entry = ResourceAction(button);
    switch (action) {
        case 0:
            entry->setEnabled(false);
            // The panel is shared by all the buttons, so it is hidden only when it shows this
            // one's page.
            if (shownResource_ == button) {
                resourceDock_->hide();
                shownResource_.clear();
            }
            break;
        case 1:
            entry->setEnabled(true);
            if (resource) resources_[button].second = *resource;
            break;
        case 2:
            if (resource) resources_[button].second = *resource;
            OpenResource(button, resources_[button].second);
            break;
        default:
            Log(QString("unknown resource action %1 for %2").arg(action).arg(button));
    }
}

// Serves both a click on a button and action 2. The name is resolved again each time, and a
// refused one raises a notice and leaves the panel as it was.
void HostWindow::OpenResource(const QString& name, const std::string& resource) {
    const std::string folder = LessonFolder();
    // Only a file of the lesson itself is opened: a resource name must not reach elsewhere.
    const auto path = ResolveInsideFolder(folder, resource);
    if (!path) {
        OnNotice(name.toStdString() + ": resource \"" + resource +
                 "\" is not a file of the lesson");
        return;
    }
    // The folder is set first, so that the view has it by the time setSource loads the page.
    resourceView_->setLessonFolder(folder);
    resourceView_->setSource(QUrl::fromLocalFile(QString::fromStdString(path->string())));
    resourceDock_->setWindowTitle(name);
    resourceDock_->show();
    shownResource_ = name;
}

// The tool may have gone between the request and this call, since the menu and the delayed "Main
// Menu" step both lead here.
void HostWindow::ShowToolAgain() {
    if (!tool_ || shutDown_) return;
    try {
        tool_->IToolTalk_Show();
    } catch (const std::exception& e) {
        Log(QString("IToolTalk_Show failed: ") + e.what());
    }
}

bool HostWindow::ChooseLesson() {
    std::vector<std::filesystem::path> roots{DRILLBOOK_INSTALL_LESSONS};
    const std::string current = LessonFolder();
    if (!current.empty()) {
        // The folder ends with "/", so the first parent_path() only drops the slash and the second
        // goes up: "/lessons/unit1/" becomes "/lessons/unit1", then "/lessons". Its neighbours are
        // searched along with the installed lessons.
        roots.insert(roots.begin(), std::filesystem::path(current).parent_path().parent_path());
    }
    // The name must be qualified, because the member of the same name hides the free function.
    const auto chosen = drillbook::host::ChooseLesson(this, roots, current);
    if (!chosen) return false;
    // The result says only that a lesson was picked. If it fails to open, the previous one is
    // already closed, so there is no going back to it.
    if (OpenLesson(*chosen)) StartTool();
    return true;
}

}  // namespace drillbook::host
