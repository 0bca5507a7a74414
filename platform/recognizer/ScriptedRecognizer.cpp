/*
 * Plays a speech recogniser from memory: calls from the screen are traced and change only a few
 * flags and a phrase list, and events come out when a driver asks for them. Record arms a capture
 * by keeping its file and mode; hear or raiseRecordingFinished later ends it through EndCapture.
 * Handlers run inside the raising call, so the screen may call Record, Connect or RemovePhrases
 * while hear is still on the stack, and the order of steps there allows for that.
 */
#include "platform/recognizer/ScriptedRecognizer.h"

#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/audio/WavFileWriter.h"
#include "platform/qt/DriverTrace.h"
#include "platform/qt/GuardedRaise.h"
#include "screen/controls/ControlTypes.h"

namespace drillbook::platform {
namespace {

// Without arguments no trailing blank is written: "sr Stop", but "sr Record 1".
void Trace(const std::string& operation, const std::string& arguments = {}) {
    DriverTrace::Emit("sr " + operation + (arguments.empty() ? "" : " " + arguments));
}

}  // namespace

ScriptedRecognizer::ScriptedRecognizer(QWidget* form) : QObject(form) {
    setObjectName(kObjectName);
}

bool ScriptedRecognizer::Connect(const std::string& language, std::int16_t mode) {
    Trace("Connect", DriverTrace::Quote(language) + " " + std::to_string(mode));
    // As the real one: a connection ends the capture and starts with no phrases.
    capturing_ = false;
    phrases_.clear();
    // A refused connection leaves the same state as Disconnect, so Record returns false until a
    // later Connect succeeds.
    connected_ = connectResult_;
    return connectResult_;
}

void ScriptedRecognizer::Disconnect() {
    Trace("Disconnect");
    capturing_ = false;
    phrases_.clear();
    connected_ = false;
}

bool ScriptedRecognizer::LoadVocabulary(const std::string& path) {
    Trace("LoadVocabulary", DriverTrace::Quote(path));
    return true;
}

void ScriptedRecognizer::UnloadVocabulary() { Trace("UnloadVocabulary"); }

void ScriptedRecognizer::AddPhrase(const std::string& phrase) {
    Trace("AddPhrase", DriverTrace::Quote(phrase));
    phrases_.push_back(phrase);
}

void ScriptedRecognizer::RemovePhrases(const std::string& phrase) {
    Trace("RemovePhrases", DriverTrace::Quote(phrase));
    // An empty phrase means all of them; otherwise every equal copy goes, so a phrase added twice
    // needs one call.
    if (phrase.empty()) {
        phrases_.clear();
    } else {
        std::erase(phrases_, phrase);
    }
}

bool ScriptedRecognizer::Record(const std::string& file, std::int32_t mode) {
    Trace("Record", std::to_string(mode));
    // With the microphone off nothing is captured; neither without a connection or while a
    // capture runs.
    if ((mode != 0 && mode != 1) || !connected_ || capturing_) return false;
    recordFile_ = file;
    // Kept for hear, which raises a recognition result only for mode 1.
    captureMode_ = mode;
    capturing_ = true;
    return true;
}

void ScriptedRecognizer::Stop(std::int32_t) {
    Trace("Stop");
    capturing_ = false;
}

void ScriptedRecognizer::PlayBack(const std::string&) { Trace("PlayBack"); }

std::int32_t ScriptedRecognizer::State() const { return capturing_ ? kRecognizerCapturing : 0; }

// Takes effect at the next Connect; a connection already made stays.
void ScriptedRecognizer::setConnectResult(bool accepted) { connectResult_ = accepted; }

void ScriptedRecognizer::raiseSpeechStarted() {
    GuardedRaise("SR", "SpeechStarted", events.SpeechStarted, 0);
}

void ScriptedRecognizer::raiseAudioLevel(int level) {
    GuardedRaise("SR", "AudioLevel", events.AudioLevel, 0, level);
}

void ScriptedRecognizer::raiseRecordingFinished(int status, int reason) {
    // The capture ends before the event, so the handler sees State() at 0 and can call Record at
    // once.
    EndCapture();
    GuardedRaise("SR", "RecordingFinished", events.RecordingFinished, status, reason);
}

void ScriptedRecognizer::EndCapture() {
    // A second call finds capturing_ false and leaves the file alone.
    if (capturing_ && !recordFile_.empty()) {
        // A tenth of a second of silence stands for what the learner said.
        constexpr int kRate = 16000;
        // When the file cannot be created the silence is skipped and the capture ends all the
        // same.
        if (auto writer = WavFileWriter::Create(recordFile_, kRate)) {
            const std::vector<std::int16_t> silence(kRate / 10, 0);
            writer->Write(silence.data(), silence.size());
        }
    }
    capturing_ = false;
}

void ScriptedRecognizer::raiseRecognitionResult(int status, const QString& phrase) {
    GuardedRaise("SR", "RecognitionResult", events.RecognitionResult, status, phrase.toStdString());
}

void ScriptedRecognizer::raisePlaybackFinished() {
    GuardedRaise("SR", "PlaybackFinished", events.PlaybackFinished, 0, 0);
}

void ScriptedRecognizer::hear(const QString& text) {
    const std::string said = text.toStdString();
    if (!capturing_) {
        Trace("Unheard", DriverTrace::Quote(said));
        return;
    }
    // Copied first: a handler below may start a new capture, which overwrites captureMode_.
    const std::int32_t mode = captureMode_;
    GuardedRaise("SR", "SpeechStarted", events.SpeechStarted, 0);
    // The utterance ends here; the screen may have changed the phrases while it went on.
    const bool known = std::find(phrases_.begin(), phrases_.end(), said) != phrases_.end();
    constexpr int kRecordingEnded = 2;
    constexpr int kUtteranceEnded = 0;
    EndCapture();
    GuardedRaise("SR", "RecordingFinished", events.RecordingFinished, kRecordingEnded,
                 kUtteranceEnded);
    if (mode != 1) return;
    // The verdict was reached before RecordingFinished, so a handler that clears the phrases there
    // does not change it. The match is exact, letter case and blanks included.
    GuardedRaise("SR", "RecognitionResult", events.RecognitionResult, known ? 1 : 0,
                 known ? said : std::string());
}

}  // namespace drillbook::platform
