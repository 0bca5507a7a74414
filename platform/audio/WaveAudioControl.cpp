/*
 * Turns the multimedia control's properties and commands into sound. The other setters only store
 * values, which the next command acts on: Open makes the stream, Play rewinds and plays it here or
 * on a background thread, Close drops it. That thread shares the stream and the cancel flag, so it
 * is joined before either is used again.
 */
#include "platform/audio/WaveAudioControl.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/PulsePlayback.h"
#include "platform/audio/SoundFaults.h"
#include "platform/common/ThreadName.h"
#include "platform/qt/LessonFiles.h"

namespace drillbook::platform {
namespace {
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

WaveAudioControl::~WaveAudioControl() { StopBackgroundPlay(); }

void WaveAudioControl::SetDeviceType(const std::string& deviceType) { deviceType_ = deviceType; }

void WaveAudioControl::SetFileName(const std::string& fileName) { fileName_ = fileName; }

void WaveAudioControl::SetWait(bool wait) { wait_ = wait; }

void WaveAudioControl::SetCommand(const std::string& command) {
    // Taken and cleared before the name is looked at, so even an unknown command uses up Wait.
    const bool wait = wait_;
    wait_ = false;
    const std::string name = Lowered(command);
    if (name == "open") {
        Open();
    } else if (name == "play") {
        Play(wait);
    } else if (name == "close") {
        Close();
    }
}

void WaveAudioControl::Open() {
    Close();
    if (Lowered(deviceType_) != "waveaudio") return;
    std::optional<OpenLessonFile> file = LessonFiles::Open(fileName_, LessonFileKinds::Sound);
    SoundFaults::Opened(fileName_, file.has_value());
    if (!file) return;
    // The stream takes over the descriptor; a file it cannot read leaves `sound_` null, and Play
    // then plays nothing.
    sound_ = SoundFileStream::Open(file->Release());
}

void WaveAudioControl::Play(bool wait) {
    StopBackgroundPlay();
    if (!sound_) return;
    sound_->Rewind();
    if (wait) {
        SoundFaults::Played(fileName_, PulsePlayback::Play(*sound_));
        return;
    }
    cancel_ = false;
    // The stream and name are the thread's own copies, but `cancel_` is reached through `this`, so
    // the control must outlive the thread.
    background_ = std::thread([this, sound = sound_, name = fileName_] {
        NameThisThread("sound");
        const bool played = PulsePlayback::Play(*sound, &cancel_);
        // A sound cut short on request tells nothing about the sound server.
        if (!cancel_) SoundFaults::Played(name, played);
    });
}

void WaveAudioControl::Close() {
    StopBackgroundPlay();
    sound_.reset();
}

void WaveAudioControl::StopBackgroundPlay() {
    // A thread that has finished is still joinable, and assigning a new one over it would end the
    // program.
    if (!background_.joinable()) return;
    cancel_ = true;
    background_.join();
}

}  // namespace drillbook::platform
