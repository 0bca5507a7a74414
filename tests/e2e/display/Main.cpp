// The display tests run with a sound server of their own, so that sounds take their real time.
#include "PrivateSoundServer.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return drillbook::testing::RunAllTestsWithPrivateSoundServer();
}
