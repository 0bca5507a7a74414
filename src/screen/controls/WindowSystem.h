#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/controls/ControlTypes.h"
#include "screen/controls/Picture.h"

namespace drillbook {

// Services of the window system and the forms engine that the tool and its screen use.
class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;

    // Whether the tool may read the file at `path`: a file that exists and that the window
    // system and the controls would open. Names inside the lesson may use backslashes as
    // folder separators.
    virtual bool FileExists(const std::string& path) const = 0;
    // The folders the tool's files come from, as its manager gave them: the window system and
    // the controls open no file on the lesson's behalf anywhere else.
    virtual void SetLessonFolders(const std::vector<std::string>& folders) = 0;
    // Deletes a file. False when there was no such file; any other failure throws Failure.
    virtual bool DeleteFile(const std::string& path) = 0;
    // Loads a picture (or a cursor or icon) from a file; throws Failure when it cannot.
    virtual PicturePtr LoadPicture(const std::string& path) = 0;

    // A message box with an OK button only; an empty caption gives the default title.
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;

    virtual CursorHandle LoadStandardCursor(std::int32_t id) = 0;
    virtual void SetCursor(CursorHandle cursor) = 0;
    // The application's mouse pointer (MousePointer::Default, Hourglass, Custom) and the icon
    // shown by MousePointer::Custom.
    virtual void SetMousePointer(std::int16_t pointer) = 0;
    virtual std::int16_t GetMousePointer() const = 0;
    virtual void SetMouseIcon(const PicturePtr& icon) = 0;

    // Lets the user-interface thread dispatch the messages waiting in its queue, once.
    virtual void ProcessPendingMessages() = 0;

    // The first child of `parent` with the given window class and title; nullptr when none.
    // Throws Failure when `parent` is not a window of this process.
    virtual WindowHandle FindChildWindow(WindowHandle parent, const std::string& className,
                                         const std::string& title) const = 0;
    // Makes `parent` the parent of `child`; a null parent leaves the window on the desktop.
    virtual void SetParent(WindowHandle child, WindowHandle parent) = 0;
    virtual std::int32_t LastSystemError() const = 0;
};

}  // namespace drillbook
