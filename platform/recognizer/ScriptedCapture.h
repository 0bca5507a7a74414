#pragma once

#include <functional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/ScriptedMicrophone.h"

namespace drillbook::platform {

// The microphone of scripted runs: it hears the sound files a host names, one after the
// other, and silence in between. A file is named by setting $DRILLBOOK_SR_CAPTURE_WAV to its
// path, before a capture or while one runs; the variable is taken (set back to empty) as the
// file is queued, so each naming is heard once.
class ScriptedCapture : public AudioSource {
  public:
    static constexpr char kVariable[] = "DRILLBOOK_SR_CAPTURE_WAV";

    // True when the variable is set at all, even to an empty text: the host wants scripted
    // capture.
    static bool Requested();

    ScriptedCapture(ScriptedMicrophone::Pace pace, std::function<void(const std::string&)> log);

    // Queues a file at once. False (and said in the log) when it cannot be read.
    bool Say(const std::string& path);
    // Queues the file the variable names, if any. Any thread.
    void TakeNamedFile();
    // A new capture starts: time is kept from its first read on.
    void StartCapture();

    bool Read(std::int16_t* samples, std::size_t count) override;

  private:
    ScriptedMicrophone microphone_;
    std::function<void(const std::string&)> log_;
};

}  // namespace drillbook::platform
