/*
 * Keeps at most one lesson open, as a LessonManager and a tool that works against it. The menu and
 * the tool's "Main Menu" lead to OpenLesson, which first closes the lesson before it; closing goes
 * through CloseLesson to ReleaseTool. A null tool_ means no lesson is open, and the steps that
 * close or show one test it.
 */
#include "LessonWindow.h"

#include <drillbook/lessonfolder/LessonTitle.h>
#include <drillbook/tool/IToolTalk.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

#include <exception>
#include <iostream>

namespace {

const QString kName = QStringLiteral("Third-party host");

// Runs a call into the tool that may throw, writing the failure to standard error.
template <typename Call>
void Guarded(const char* what, Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        std::cerr << what << " failed: " << error.what() << std::endl;
    }
}

}  // namespace

LessonWindow::LessonWindow(const ComponentLibrary& component) : component_(component) {
    setWindowTitle(kName);
    area_ = new QMdiArea(this);
    setCentralWidget(area_);
    QMenu* lesson = menuBar()->addMenu(tr("&Lesson"));
    lesson->addAction(tr("&Open..."), QKeySequence(tr("Ctrl+O")), this, [this] {
        const QString folder = AskForLesson();
        if (!folder.isEmpty()) OpenLesson(folder);
    });
    lesson->addAction(tr("&Close"), QKeySequence(tr("Ctrl+W")), this, &LessonWindow::CloseLesson);
    lesson->addAction(tr("&Quit"), QKeySequence(tr("Ctrl+Q")), this, &QWidget::close);
    resize(800, 600);
}

void LessonWindow::closeEvent(QCloseEvent* event) {
    // The tool goes before the window it lives in.
    CloseLesson();
    event->accept();
}

QString LessonWindow::AskForLesson() {
    // Starts beside the last lesson: after "/lessons/unit1" the dialog shows "/lessons". Closing a
    // lesson keeps folder_, so this works with none open too.
    QFileDialog dialog(this, tr("Choose a lesson"),
                       folder_.isEmpty() ? QDir::homePath() : QFileInfo(folder_).path());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted) return {};
    // An empty list gives an empty string here, which callers treat like a cancel.
    return dialog.selectedFiles().value(0);
}

void LessonWindow::OpenLesson(const QString& folder) {
    CloseLesson();
    std::cout << "open " << folder.toStdString() << std::endl;
    manager_ =
        std::make_unique<LessonManager>(folder.toStdString(), [this](const std::string& name) {
            // The tool is still inside its own handler: answer once it has returned.
            if (name == "Main Menu") QTimer::singleShot(0, this, &LessonWindow::ShowMainMenu);
        });
    tool_ = component_.CreateTool();
    if (tool_ == nullptr) {
        std::cerr << "the component made no tool" << std::endl;
        // CloseLesson returns early without a tool, so the manager has to be dropped here.
        manager_.reset();
        return;
    }
    folder_ = folder;
    if (!tool_->IToolTalk_Init(manager_.get(), "ThirdPartyHost",
                               static_cast<drillbook::WindowHandle>(this))) {
        // A tool that could not join the host is released without a shutdown.
        ReleaseTool();
        return;
    }
    tool_->IToolTalk_Startup();
    setWindowTitle(kName + " - " +
                   QString::fromStdString(drillbook::host::LessonTitle(folder.toStdString())));
}

void LessonWindow::CloseLesson() {
    if (tool_ == nullptr) return;
    // A shutdown that throws a standard exception is only logged, so the release below still takes
    // place.
    Guarded("IToolTalk_Shutdown", [this] { tool_->IToolTalk_Shutdown(); });
    ReleaseTool();
}

void LessonWindow::ReleaseTool() {
    // The tool was given a bare pointer to the manager, so it is released before the manager is
    // destroyed.
    component_.ReleaseTool(tool_);
    tool_ = nullptr;
    manager_.reset();
    // The tool's window is deleted with the next deferred deletions: now, not later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setWindowTitle(kName);
}

// Runs from the event loop, after the tool's handler has returned. The lesson may have been closed
// in the meantime, hence the test of tool_ before showing it again.
void LessonWindow::ShowMainMenu() {
    const QString folder = AskForLesson();
    if (!folder.isEmpty()) {
        OpenLesson(folder);
    } else if (tool_ != nullptr) {
        Guarded("IToolTalk_Show", [this] { tool_->IToolTalk_Show(); });
    }
}
