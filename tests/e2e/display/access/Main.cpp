// The real widgets in this process on a private X server, with a screen reader's session
// bus: keys and clicks are real X input (XTest), the accessibility objects and events are
// those a screen reader is given.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "AccessibilityBus.h"
#include "ScreenAccess.h"
#include "XvfbDisplay.h"

namespace drillbook::e2e {

XvfbDisplay& TheDisplay() {
    static XvfbDisplay display;
    return display;
}

}  // namespace drillbook::e2e

namespace {

// The application and its tests; the application is gone when this returns.
int RunTests(int argc, char** argv) {
    QApplication app(argc, argv);
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (!QAccessible::isActive()) {
        std::cerr << "the accessibility bridge did not turn on\n";
        return 1;
    }
    const int status = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    drillbook::e2e::XvfbDisplay& display = drillbook::e2e::TheDisplay();
    if (display.Name().empty()) {
        std::cerr << "cannot start Xvfb\n";
        return 1;
    }
    auto bus = std::make_unique<drillbook::e2e::AccessibilityBus>();
    if (bus->Address().empty()) {
        std::cerr << "cannot start the accessibility bus\n";
        return 1;
    }
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Widgets need no OpenGL; the GL driver's own allocations would count as this
    // program's leaks.
    ::setenv("QT_XCB_GL_INTEGRATION", "none", 1);
    ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    // No microphone: the recogniser the driver uses.
    ::setenv("DRILLBOOK_RECOGNIZER", "scripted", 1);
    const int status = RunTests(argc, argv);
    // The buses go after the application, and the bus connection's thread is given a moment
    // to see them gone: it is still running when the leak checker stops every thread at exit.
    bus.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return status;
}
