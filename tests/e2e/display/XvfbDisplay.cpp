/*
 * Starts an Xvfb server as a child process and drives it over two connections: one Xlib connection
 * for finding windows, resizing them and reading pixels, and one XTest connection for pointer,
 * buttons and keys. The constructor learns the display number from a pipe and sets the name only
 * once both connections are open, so a caller checks `Name()` before using anything else. Window
 * queries share one title lookup and act on its first match. The destructor closes the connections
 * and then stops and reaps the server.
 */
#include "XvfbDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

extern char** environ;

namespace drillbook::e2e {
namespace {

// Reads what the server writes on its -displayfd pipe: its display number and a newline.
std::string ReadDisplayNumber(int fd) {
    // Stops at the newline, at end of file or on a read error, so a server that exits without
    // writing gives an empty string.
    std::string number;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
}

}  // namespace

XvfbDisplay::XvfbDisplay(int width, int height) {
    int pipeFds[2];
    // A plain pipe, without close-on-exec: the server must inherit the write end under the number
    // passed as -displayfd.
    if (::pipe(pipeFds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(pipeFds[1]);
    // Only the local socket: nothing else needs to reach this server.
    std::vector<std::string> arguments{"Xvfb", "-displayfd", fd,          "-screen",
                                       "0",    screen,       "-nolisten", "tcp"};
    // These pointers lead into the strings of `arguments`, which must stay unchanged until the
    // spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        // A failed spawn leaves the pid unspecified, and the destructor signals any positive one.
        server_ = 0;
        ::close(pipeFds[0]);
        return;
    }
    // Blocks until the server reports its number. This process has already closed its write end,
    // so a server that dies ends the read instead of hanging it.
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    ::close(pipeFds[0]);
    if (number.empty()) return;
    const std::string name = ":" + number;
    display_ = XOpenDisplay(name.c_str());
    input_ = std::make_unique<host::XTestInput>(name);
    // If either connection failed the name stays empty, but `server_` is kept so that the
    // destructor still stops the process.
    if (display_ && input_->IsOpen()) name_ = name;
}

XvfbDisplay::~XvfbDisplay() {
    // The connections close while the server still runs.
    input_.reset();
    if (display_) XCloseDisplay(display_);
    // Zero means no server was started; `kill` with pid 0 would signal the test's own process
    // group.
    if (server_ > 0) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
    }
}

void XvfbDisplay::MoveTo(QPoint at) { input_->MoveTo(at.x(), at.y()); }

void XvfbDisplay::Click(QPoint at) {
    MoveTo(at);
    // The program under the pointer hears of it before the button goes down, as a hand does.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    input_->Button(1, true);
    input_->Button(1, false);
}

void XvfbDisplay::Key(const char* keysym, const char* held) { input_->Key(keysym, held); }

void XvfbDisplay::Wheel(QPoint at, int steps) {
    MoveTo(at);
    // X reports wheel notches as buttons 4 (up) and 5 (down): `steps` of -3 presses and releases
    // button 4 three times, and 0 only moves the pointer.
    const unsigned int button = steps > 0 ? 5 : 4;
    for (int i = 0; i < std::abs(steps); ++i) {
        input_->Button(button, true);
        input_->Button(button, false);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

// The top-level windows whose title starts with `title`.
std::vector<Window> XvfbDisplay::Windows(const std::string& title) const {
    std::vector<Window> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Lists direct children of the root only, bottom of the stack first, so `front()` is the
    // lowest matching window.
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
        return found;
    }
    for (unsigned int i = 0; i < count; ++i) {
        char* name = nullptr;
        if (XFetchName(display_, children[i], &name) && name != nullptr) {
            // A match at position 0 is a prefix test.
            if (std::string(name).rfind(title, 0) == 0) found.push_back(children[i]);
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

bool XvfbDisplay::ResizeWindow(const std::string& title, int width, int height) {
    const std::vector<Window> windows = Windows(title);
    if (windows.empty()) return false;
    XResizeWindow(display_, windows.front(), static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    // Waits until the server has processed the resize, so a following `WindowRect` sees its
    // result; the program may still be repainting.
    XSync(display_, False);
    return true;
}

std::optional<QRect> XvfbDisplay::WindowRect(const std::string& title) const {
    const std::vector<Window> windows = Windows(title);
    XWindowAttributes attributes;
    if (windows.empty() || !XGetWindowAttributes(display_, windows.front(), &attributes)) {
        return std::nullopt;
    }
    // The position is relative to the parent, here the root, so it is already in screen
    // coordinates.
    return QRect(attributes.x, attributes.y, attributes.width, attributes.height);
}

bool XvfbDisplay::HasKeyboard(const std::string& title) const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    for (const Window window : Windows(title)) {
        // The focus must be on the top-level window itself; focus on one of its child windows does
        // not count.
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, window, &attributes) &&
            attributes.map_state == IsViewable && focus == window) {
            return true;
        }
    }
    return false;
}

QImage XvfbDisplay::Screenshot(const QRect& area) const {
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, root, &attributes);
    const QRect screen(0, 0, attributes.width, attributes.height);
    // Clipped because `XGetImage` fails for an area reaching off the screen. On a 1280x1024
    // screen, a 600x40 area at y 1000 gives a 600x24 image.
    const QRect taken = area.isNull() ? screen : area & screen;
    if (taken.isEmpty()) return {};
    XImage* image =
        XGetImage(display_, root, taken.x(), taken.y(), static_cast<unsigned>(taken.width()),
                  static_cast<unsigned>(taken.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    QImage shot(taken.width(), taken.height(), QImage::Format_RGB32);
    for (int y = 0; y < taken.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shot.scanLine(y));
        for (int x = 0; x < taken.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, matching the
            // 24-bit screen: 0xff8000 becomes 255, 128, 0.
            line[x] = qRgb(static_cast<int>((pixel >> 16) & 0xff),
                           static_cast<int>((pixel >> 8) & 0xff), static_cast<int>(pixel & 0xff));
        }
    }
    XDestroyImage(image);
    return shot;
}

}  // namespace drillbook::e2e
