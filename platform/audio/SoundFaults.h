#pragma once

#include <string>

namespace drillbook::platform {

// Says in the log why sounds play nothing: a sound file that cannot be opened (the lesson's
// folder gone), a sound server that is missing or went away in the middle of a sound. Each
// fault is said once, when it first comes, and again only after sounds have worked since:
// the screen plays a sound on nearly every click.
class SoundFaults {
  public:
    // A sound file was opened, or could not be.
    static void Opened(const std::string& name, bool opened);
    // A sound was played to its end, or could not be.
    static void Played(const std::string& name, bool played);
};

}  // namespace drillbook::platform
