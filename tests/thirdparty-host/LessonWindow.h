#pragma once

#include <QMainWindow>
#include <QString>

#include <memory>

#include "ComponentLibrary.h"
#include "LessonManager.h"

class QCloseEvent;
class QMdiArea;

// The host's main window: lessons are opened by a folder dialog (Lesson > Open), one at a time,
// in the tool's sub-window of an MDI area. The tool's "Main Menu" asks for the next lesson;
// cancelled, the open lesson goes on.
class LessonWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit LessonWindow(const ComponentLibrary& component);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The lesson folder the person chooses; empty when they cancel.
    QString AskForLesson();
    void OpenLesson(const QString& folder);
    void CloseLesson();
    // Releases the tool and deletes its window.
    void ReleaseTool();
    // The learner left the drill by "Main Menu": another lesson, or the same one again.
    void ShowMainMenu();

    const ComponentLibrary& component_;
    QMdiArea* area_ = nullptr;
    QString folder_;
    // Declared before the tool it serves, which is released first.
    std::unique_ptr<LessonManager> manager_;
    drillbook::IToolTalk* tool_ = nullptr;
};
