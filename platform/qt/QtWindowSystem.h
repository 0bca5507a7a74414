#pragma once

#include <QCursor>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/ApplicationCursor.h"
#include "screen/controls/WindowSystem.h"

class QWidget;

namespace drillbook::platform {

// The window system and forms engine services on Qt. Window handles are QWidget pointers.
class QtWindowSystem : public WindowSystem {
  public:
    QtWindowSystem();
    ~QtWindowSystem() override;

    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;

    bool FileExists(const std::string& path) const override;
    void SetLessonFolders(const std::vector<std::string>& folders) override;
    bool DeleteFile(const std::string& path) override;
    PicturePtr LoadPicture(const std::string& path) override;

    void MessageBox(const std::string& text, const std::string& caption) override;

    CursorHandle LoadStandardCursor(std::int32_t id) override;
    void SetCursor(CursorHandle cursor) override;
    void SetMousePointer(std::int16_t pointer) override;
    std::int16_t GetMousePointer() const override;
    void SetMouseIcon(const PicturePtr& icon) override;

    void ProcessPendingMessages() override;

    WindowHandle FindChildWindow(WindowHandle parent, const std::string& className,
                                 const std::string& title) const override;
    void SetParent(WindowHandle child, WindowHandle parent) override;
    std::int32_t LastSystemError() const override;

    // The window class of the host's MDI area that the tool looks for. A widget marked with it
    // (its "windowClass" property) wins; without one the parent itself when it is a QMdiArea,
    // else the first QMdiArea among the parent's children is taken.
    static constexpr const char* kMdiClientClass = "MDIClient";
    // The title of a message box shown with an empty caption.
    static constexpr const char* kDefaultTitle = "Drillbook";

  private:
    // Shows what the application's mouse pointer setting asks for.
    void ApplyMousePointer();

    std::map<std::int32_t, std::unique_ptr<QCursor>> standardCursors_;
    ApplicationCursor cursor_;
    // Ends a standard cursor made current (the wait cursor) once the handler that showed it
    // has returned to the event loop.
    QTimer endStandardCursor_;
    std::int16_t mousePointer_ = 0;
    PicturePtr mouseIcon_;
    int lastError_ = 0;
};

// The window class that FindChildWindow compares: the widget's "windowClass" property when
// set, else its Qt class name.
std::string WindowClassOf(const QWidget& widget);

}  // namespace drillbook::platform
