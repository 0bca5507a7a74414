#pragma once

#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace drillbook::host {

// Real input to an X server through its XTest extension: the pointer moved, its buttons and
// the keys pressed and released as by the person's own mouse and keyboard. The server hands
// each event to the window under the pointer (or with the keyboard focus), as it does theirs.
// The connection is one of its own; every call has reached the server when it returns.
class XTestInput {
  public:
    // `display`: ":N"; empty: the one DISPLAY names. IsOpen() is false when that server cannot
    // be reached or has no XTest.
    explicit XTestInput(const std::string& display = {});
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool IsOpen() const { return display_ != nullptr; }

    // Screen coordinates of the server's default screen.
    void MoveTo(int x, int y);
    // `button`: 1 left, 2 middle, 3 right, 4 and 5 the wheel up and down.
    void Button(unsigned int button, bool down);
    // Presses and releases a key; `keysym` an X key symbol name: "Tab", "space", "Escape".
    // `held`, when given, is held down around it ("Shift_L" for Shift+Tab).
    void Key(const char* keysym, const char* held = nullptr);

    // The windows that contain the screen point, from a child of the root window down to the
    // deepest one, each the topmost of its siblings there; empty when the point is on the root
    // window alone or off the screen.
    std::vector<unsigned long> WindowsAt(int x, int y) const;
    // The atom of that name, made when the server has none yet.
    unsigned long Atom(const char* name) const;
    // Sends `window`'s owner a client message of type `atom` holding `serial`. The server
    // queues it after the events of all input sent before it, so the owner has had that input
    // when it reads the message.
    void Mark(unsigned long window, unsigned long atom, long serial);

  private:
    void Sync() const;

    Display* display_ = nullptr;
};

}  // namespace drillbook::host
