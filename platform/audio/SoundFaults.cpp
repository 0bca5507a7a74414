#include "platform/audio/SoundFaults.h"

#include <atomic>
#include <iostream>

namespace drillbook::platform {
namespace {

// Whether each fault has been said since sounds last worked; sounds play on the screen's
// thread and on threads of their own.
std::atomic<bool> openingSaid{false};
std::atomic<bool> playingSaid{false};

void Say(std::atomic<bool>& said, bool failed, const std::string& line) {
    if (!failed) {
        said = false;
    } else if (!said.exchange(true)) {
        std::cerr << "drillbook: " << line << '\n';
    }
}

}  // namespace

void SoundFaults::Opened(const std::string& name, bool opened) {
    Say(openingSaid, !opened,
        "the sound " + name +
            " cannot be opened, and plays nothing; the lesson's folder may be gone");
}

void SoundFaults::Played(const std::string& name, bool played) {
    Say(playingSaid, !played,
        "the sound " + name +
            " did not play: no sound server answers, or it went away during the sound; sounds "
            "play nothing until one plays again");
}

}  // namespace drillbook::platform
