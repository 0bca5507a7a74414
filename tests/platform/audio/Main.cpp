#include <gtest/gtest.h>

#include "PrivateSoundServer.h"

// The audio tests run against a sound server of their own, started here and stopped after.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    drillbook::testing::PrivateSoundServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "cannot start a private PulseAudio server (pulseaudio, pacat)\n");
        server.Stop();
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    server.Stop();
    return result;
}
