#include <QCoreApplication>

#include <gtest/gtest.h>

#include "../audio/PrivateSoundServer.h"

// The recogniser raises its events through the Qt event loop, and plays back and captures
// through a sound server of the tests' own.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return drillbook::testing::RunAllTestsWithPrivateSoundServer();
}
