#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ComponentLibrary.h"
#include "LessonManager.h"
#include "LessonPageView.h"
#include "LogPanel.h"
#include "NoticeFolder.h"

class QAction;
class QDockWidget;
class QFile;
class QMdiArea;
class QToolBar;

namespace drillbook::host {

// The host's main window: the MDI area in which the tool shows its window, a status bar and
// a log of everything the tool tells its manager, the lesson's resource buttons and a side
// panel that shows an opened resource. It owns the lesson's manager and the tool object.
class HostWindow : public QMainWindow {
    Q_OBJECT

  public:
    // The identifier the host gives its tool.
    static constexpr const char* kToolId = "Drillbook";

    // `interactive`: a person uses the window ("Main Menu" offers the lesson chooser);
    // otherwise a driver does and no dialog is shown. `showLog`: the log panel is shown from
    // the start (the View menu shows and hides it).
    HostWindow(const ComponentLibrary& component, bool interactive, bool showLog = false);
    ~HostWindow() override;

    // Makes the manager of `folder` and a new tool object, and runs IToolTalk_Init. False
    // (with the reason in the log) when the folder is no lesson or Init failed.
    bool OpenLesson(const std::string& folder);
    // Runs IToolTalk_Startup; false (with the reason in the log) when it failed.
    bool StartTool();
    // Shuts the tool down unless it already is, then releases it and the lesson's manager.
    void CloseLesson();
    // Drops the tool object as it is (the driver's release), keeping the manager.
    void ReleaseTool();
    // Offers the lessons next to the open one and the installed ones; opens and starts the
    // one chosen. False when the person chose none.
    bool ChooseLesson();
    // Shows the tool again (its screen starts afresh), unless there is none or it shut down.
    void ShowToolAgain();

    // Null when no tool object is held.
    IToolTalk* Tool() const { return tool_.get(); }
    // The open lesson folder, ending with "/"; empty when none.
    std::string LessonFolder() const;
    QMdiArea* MdiArea() const { return mdiArea_; }

    // Writes every later log line to `path` too, and what the tool reports of itself
    // (LogToolEvent); false when the file cannot be opened.
    bool SetLogFile(const QString& path);
    // A line of what the tool does ("play audio/right2.wav"), for the log file only.
    void LogToolEvent(const std::string& line);

    // Hear every manager call and every notice about the lesson, after the window showed it.
    std::function<void(const ManagerEvent& event)> managerListener;
    std::function<void(const std::string& notice)> noticeListener;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void OnManagerEvent(const ManagerEvent& event);
    void OnNotice(const std::string& notice);
    // Shows the summary of folded notices, if any, before whatever comes next.
    void FlushNotices();
    void ShowNotice(const std::string& line);
    void OnResourceCommand(const std::string& name, int action,
                           const std::optional<std::string>& resource);
    void OpenResource(const QString& name, const std::string& resource);
    QAction* ResourceAction(const QString& name);
    void Log(const QString& line);
    void WriteLogFile(const QString& line);
    // Makes the window large enough to show the tool's window whole.
    void FitToolWindow();

    const ComponentLibrary& component_;
    bool interactive_;
    std::unique_ptr<LessonManager> manager_;
    ComponentLibrary::ToolPtr tool_;
    bool shutDown_ = false;

    QMdiArea* mdiArea_ = nullptr;
    LogPanel* log_ = nullptr;
    std::unique_ptr<QFile> logFile_;
    NoticeFolder noticeFolder_;
    QToolBar* resourceBar_ = nullptr;
    QDockWidget* resourceDock_ = nullptr;
    LessonPageView* resourceView_ = nullptr;
    QString shownResource_;
    // The resource buttons the tool announced, with the resource each one opens.
    std::map<QString, std::pair<QAction*, std::string>> resources_;
};

}  // namespace drillbook::host
