#pragma once

#include <chrono>

namespace drillbook::platform {

// Asks whether a PulseAudio server answers, before a simple-API stream is opened: the simple
// API may start a server of its own and has no connection timeout, so a missing or stuck
// server could otherwise block the caller.
class PulseServerProbe {
  public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{1500};

    // True when the server named by the environment (PULSE_SERVER) or the default one
    // accepts a connection within `timeout`. Never starts a server.
    static bool Reachable(std::chrono::milliseconds timeout = kDefaultTimeout);
};

}  // namespace drillbook::platform
