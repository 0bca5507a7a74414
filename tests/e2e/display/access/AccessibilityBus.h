#pragma once

#include <sys/types.h>

#include <string>

namespace drillbook::e2e {

// A private session bus with the accessibility bus on it, as a desktop with a screen reader
// has: Qt's accessibility bridge then turns on, and every accessibility event the program
// raises goes through QAccessible as a screen reader would hear it. Sets
// DBUS_SESSION_BUS_ADDRESS for the process; stops both buses when it goes.
class AccessibilityBus {
  public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    // Empty when the buses could not be started.
    const std::string& Address() const { return address_; }

  private:
    std::string folder_;
    std::string address_;
    // Each started in a process group of its own, which the buses they start join.
    pid_t session_ = 0;
    pid_t launcher_ = 0;
};

}  // namespace drillbook::e2e
