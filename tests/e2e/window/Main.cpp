#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// The real component in this process, offscreen, with the recogniser the driver uses (the
// window tests need no microphone).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::setenv("DRILLBOOK_RECOGNIZER", "scripted", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
