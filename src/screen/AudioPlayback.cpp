// Sound playback through the multimedia control: the exercise's only way of making sound.
#include <string>

#include "screen/frmDrillbook.h"
#include "support/Errors.h"

namespace drillbook {
namespace {

// A command that fails plays nothing; the caller carries on as after a sound, so the commands
// after it are still given.
void Command(MMControl& control, const std::string& command) {
    try {
        control.SetCommand(command);
    } catch (const Failure&) {
    }
}

}  // namespace

void frmDrillbook::PlayAudio(const std::string& strName) {
    // An answer or question without a sound file has nothing to play; the audio folder itself
    // is never opened as a sound.
    if (strName.empty()) return;

    MMControl& audio = *Controls().mmAudio;
    audio.SetDeviceType("waveaudio");
    audio.SetFileName(module_.gAudioPath + strName);
    Command(audio, "Close");
    Command(audio, "Open");
    audio.SetWait(true);
    // Returns when the sound has played to its end.
    Command(audio, "Play");
    Command(audio, "Close");
}

}  // namespace drillbook
