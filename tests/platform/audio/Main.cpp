#include <gtest/gtest.h>

#include "PrivateSoundServer.h"

// The audio tests run against a sound server of their own.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return drillbook::testing::RunAllTestsWithPrivateSoundServer();
}
