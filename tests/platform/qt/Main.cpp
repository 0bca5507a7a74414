#include <gtest/gtest.h>

#include <QApplication>

// The widgets need one application object for the whole run; without a platform named, they
// run on the offscreen one (also while the test runner lists the tests).
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
