#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/SoundFileStream.h"
#include "screen/controls/MMControl.h"

namespace drillbook::platform {

// The multimedia control's "waveaudio" device: "Open" opens the file named by FileName (a
// lesson file, through LessonFiles), "Play" plays it from its start, streamed, "Close" releases it.
// With Wait true the next command returns only when it has completed, so a waited "Play" returns
// when the last sample has been played; Wait then goes back to false, as it applies to one command.
// A file that cannot be read, another device type or a missing sound server make the commands do
// nothing, and they return at once.
class WaveAudioControl : public MMControl {
  public:
    WaveAudioControl() = default;
    ~WaveAudioControl() override;
    WaveAudioControl(const WaveAudioControl&) = delete;
    WaveAudioControl& operator=(const WaveAudioControl&) = delete;

    void SetDeviceType(const std::string& deviceType) override;
    void SetFileName(const std::string& fileName) override;
    void SetWait(bool wait) override;
    // "Open", "Play" and "Close", in any letter case; other commands do nothing.
    void SetCommand(const std::string& command) override;

  private:
    void Open();
    void Play(bool wait);
    void Close();
    void StopBackgroundPlay();

    std::string deviceType_;
    std::string fileName_;
    bool wait_ = false;
    // Read a chunk at a time while it plays; shared with a playback in the background.
    std::shared_ptr<SoundFileStream> sound_;
    // A "Play" given without Wait plays here; Close, the next Play and the destructor end it.
    std::thread background_;
    std::atomic<bool> cancel_{false};
};

}  // namespace drillbook::platform
