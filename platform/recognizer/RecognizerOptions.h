#pragma once

#include <functional>
#include <string>

namespace drillbook::platform {

// How a PocketSphinxRecognizer finds its models, where it hears the learner and where it
// reports what it cannot do. Empty fields fall back to the environment, then to defaults.
struct RecognizerOptions {
    // Folder holding one folder per language ("en-us", ...). Empty: $DRILLBOOK_SR_MODELDIR,
    // else PocketSphinx's own model folder.
    std::string modelFolder;
    // The Whisper model: a name on the Hugging Face hub ("openai/whisper-base") found in its
    // cache, or an absolute folder. Empty: $DRILLBOOK_SR_WHISPER_MODEL, else the default
    // (see WhisperModelFolder).
    std::string whisperModel;
    // Capture from sound files instead of the microphone. Off: the recogniser still switches
    // to sound files when $DRILLBOOK_SR_CAPTURE_WAV is set (see ScriptedCapture).
    bool scriptedCapture = false;
    // Sound files are heard in real time, as from a microphone; off, as fast as they decode
    // (timeouts count sound, not wall-clock time, so they behave the same).
    bool realTime = true;
    // Where the recogniser says what it could not do (a phrase with an unknown word, a bad
    // vocabulary line). Empty: standard error, one line each.
    std::function<void(const std::string& line)> log;
};

}  // namespace drillbook::platform
