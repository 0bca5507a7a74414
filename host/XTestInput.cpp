/*
 * Opens a private X connection and sends synthetic input over it. The constructor leaves the
 * connection null on failure and the other methods pass it to Xlib unchecked, so IsOpen must be
 * true before any of them is called. Methods that send input or a message end with Sync, which
 * keeps successive calls in order at the server.
 */
#include "XTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace drillbook::host {

XTestInput::XTestInput(const std::string& display) {
    // Null makes Xlib take the name from DISPLAY.
    display_ = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!display_) return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XTestInput::~XTestInput() {
    if (display_) XCloseDisplay(display_);
}

// Waits until the server has handled all requests so far; False keeps events already queued on
// this connection.
void XTestInput::Sync() const { XSync(display_, False); }

void XTestInput::MoveTo(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    Sync();
}

void XTestInput::Button(unsigned int button, bool down) {
    XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
    Sync();
}

void XTestInput::Key(const char* keysym, const char* held) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysym));
    // Zero means no held key, or one the keyboard does not have; the presses below then skip it.
    const KeyCode modifier = held ? XKeysymToKeycode(display_, XStringToKeysym(held)) : 0;
    if (modifier) XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    Sync();
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    // Released last, so the modifier is down for the whole stroke of the main key.
    if (modifier) XTestFakeKeyEvent(display_, modifier, False, CurrentTime);
    Sync();
}

std::vector<unsigned long> XTestInput::WindowsAt(int x, int y) const {
    std::vector<unsigned long> windows;
    const Window root = DefaultRootWindow(display_);
    Window window = root;
    while (true) {
        int inX = 0;
        int inY = 0;
        Window child = 0;
        // The child is the topmost mapped child of `window` that holds the point.
        if (!XTranslateCoordinates(display_, root, window, x, y, &inX, &inY, &child) ||
            child == 0) {
            break;
        }
        // The point stays in root coordinates; each round only moves the target window one level
        // deeper, so the list runs from outermost to innermost.
        windows.push_back(child);
        window = child;
    }
    return windows;
}

unsigned long XTestInput::Atom(const char* name) const {
    return XInternAtom(display_, name, False);
}

void XTestInput::Mark(unsigned long window, unsigned long atom, long serial) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = atom;
    // Format 32 makes Xlib read the data as longs, which is why the serial goes into data.l.
    event.xclient.format = 32;
    event.xclient.data.l[0] = serial;
    // No event mask: the message goes to the client that made the window.
    XSendEvent(display_, window, False, 0, &event);
    Sync();
}

}  // namespace drillbook::host
