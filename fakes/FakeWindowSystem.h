#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fakes/FakeBase.h"
#include "screen/controls/WindowSystem.h"

namespace drillbook::fakes {

// The window system, logged as "System". Files exist when a test adds them; a picture loads
// when a test gave one for its path. Pending messages are callbacks that a test posts: each
// ProcessPendingMessages runs the ones posted before it (those posted meanwhile wait for the
// next one), so a test can make events arrive during a handler's message processing.
class FakeWindowSystem : public WindowSystem, public FakeBase {
  public:
    struct ChildWindow {
        WindowHandle parent;
        std::string className;
        std::string title;
        WindowHandle handle;
    };

    explicit FakeWindowSystem(CallLog& log) : FakeBase(log, "System") {}

    // A file that exists (not a loadable picture unless AddPicture is used).
    void AddFile(const std::string& path) { files.insert(path); }
    // A file that exists and loads as `picture`, which the log names after the path.
    void AddPicture(const std::string& path, PicturePtr picture);
    // A message that waits until the next ProcessPendingMessages.
    void Post(std::function<void()> message) { pending.push_back(std::move(message)); }
    // A window handle of its own (a host window), named `name` in the log.
    WindowHandle NewWindow(const std::string& name);
    // A child window of `parent`, which FindChildWindow can find; the log names it `name`.
    WindowHandle AddChildWindow(WindowHandle parent, const std::string& className,
                                const std::string& title, const std::string& name);

    double TwipsPerPixelX() const override { return Read("TwipsPerPixelX", twipsPerPixelX); }
    double TwipsPerPixelY() const override { return Read("TwipsPerPixelY", twipsPerPixelY); }
    bool FileExists(const std::string& path) const override;
    void SetLessonFolders(const std::vector<std::string>& folders) override {
        lessonFolders = folders;
    }
    bool DeleteFile(const std::string& path) override;
    PicturePtr LoadPicture(const std::string& path) override;
    void MessageBox(const std::string& text, const std::string& caption) override;
    CursorHandle LoadStandardCursor(std::int32_t id) override;
    void SetCursor(CursorHandle cursor) override;
    void SetMousePointer(std::int16_t pointer) override {
        Store("MousePointer", mousePointer, pointer);
    }
    std::int16_t GetMousePointer() const override { return Read("MousePointer", mousePointer); }
    void SetMouseIcon(const PicturePtr& icon) override { Store("MouseIcon", mouseIcon, icon); }
    void ProcessPendingMessages() override;
    WindowHandle FindChildWindow(WindowHandle parent, const std::string& className,
                                 const std::string& title) const override;
    void SetParent(WindowHandle child, WindowHandle parent) override;
    std::int32_t LastSystemError() const override {
        return Read("LastSystemError", lastSystemError);
    }

    double twipsPerPixelX = 15.0;
    double twipsPerPixelY = 15.0;
    std::set<std::string> files;
    std::vector<std::string> lessonFolders;  // from SetLessonFolders
    std::map<std::string, PicturePtr> pictures;
    std::vector<std::string> deleted;
    std::vector<std::pair<std::string, std::string>> messageBoxes;  // text, caption
    std::map<std::int32_t, int> cursors;  // standard cursors loaded; the handle points inside
    CursorHandle cursor = nullptr;
    std::int16_t mousePointer = 0;
    PicturePtr mouseIcon;
    std::deque<std::function<void()>> pending;
    int processed = 0;  // ProcessPendingMessages calls
    std::vector<ChildWindow> children;
    std::map<WindowHandle, WindowHandle> parents;  // child -> parent, from SetParent
    std::int32_t lastSystemError = 0;

  private:
    std::deque<int> windows_;  // storage behind the handles of NewWindow
};

}  // namespace drillbook::fakes
