#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XTestInput.h"

typedef struct _XDisplay Display;

namespace drillbook::e2e {

// A private X server (Xvfb) for one test, and what a person does on it: the pointer moved
// and clicked and keys typed as real X input (XTest), and the screen as they see it (the
// root window's pixels).
class XvfbDisplay {
  public:
    // Starts the server; `Name()` is empty when it could not be started.
    XvfbDisplay(int width = 1280, int height = 1024);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N", the value of DISPLAY for programs on this server.
    const std::string& Name() const { return name_; }

    void MoveTo(QPoint at);
    void Click(QPoint at);
    // `keysym` an X key symbol name: "Tab", "space", "Return", "Escape"; typed while the
    // key `held` ("Shift_L") is held down, when one is given.
    void Key(const char* keysym, const char* held = nullptr);
    // Turns the mouse wheel at `at`, `steps` notches down (negative: up).
    void Wheel(QPoint at, int steps);
    // Resizes the top-level window whose title starts with `title`, as a window manager
    // would for the person; false when there is none.
    bool ResizeWindow(const std::string& title, int width, int height);
    // Where that window is on the screen, as the X server has it now.
    std::optional<QRect> WindowRect(const std::string& title) const;
    // Whether a shown top-level window whose title starts with `title` has the keyboard.
    bool HasKeyboard(const std::string& title) const;
    // What the screen shows, or the part of it in `area`.
    QImage Screenshot(const QRect& area = QRect()) const;

  private:
    std::vector<unsigned long> Windows(const std::string& title) const;

    pid_t server_ = 0;
    std::string name_;
    Display* display_ = nullptr;
    std::unique_ptr<host::XTestInput> input_;
};

}  // namespace drillbook::e2e
