#include "platform/recognizer/ScriptedRecognizer.h"

#include <QWidget>

#include <vector>

#include "platform/audio/WavFileWriter.h"
#include "platform/qt/DriverTrace.h"
#include "platform/qt/GuardedRaise.h"
#include "screen/controls/ControlTypes.h"

namespace drillbook::platform {
namespace {

void Trace(const std::string& operation, const std::string& arguments = {}) {
    DriverTrace::Emit("sr " + operation + (arguments.empty() ? "" : " " + arguments));
}

}  // namespace

ScriptedRecognizer::ScriptedRecognizer(QWidget* form) : QObject(form) {
    setObjectName(kObjectName);
}

bool ScriptedRecognizer::Connect(const std::string& language, std::int16_t mode) {
    Trace("Connect", DriverTrace::Quote(language) + " " + std::to_string(mode));
    return connectResult_;
}

void ScriptedRecognizer::Disconnect() {
    Trace("Disconnect");
    capturing_ = false;
}

bool ScriptedRecognizer::LoadVocabulary(const std::string& path) {
    Trace("LoadVocabulary", DriverTrace::Quote(path));
    return true;
}

void ScriptedRecognizer::UnloadVocabulary() { Trace("UnloadVocabulary"); }

void ScriptedRecognizer::AddPhrase(const std::string& phrase) {
    Trace("AddPhrase", DriverTrace::Quote(phrase));
}

void ScriptedRecognizer::RemovePhrases(const std::string& phrase) {
    Trace("RemovePhrases", DriverTrace::Quote(phrase));
}

bool ScriptedRecognizer::Record(const std::string& file, std::int32_t mode) {
    Trace("Record", std::to_string(mode));
    // With the microphone off nothing is captured.
    if (mode == 2) return false;
    recordFile_ = file;
    capturing_ = true;
    return true;
}

void ScriptedRecognizer::Stop(std::int32_t) {
    Trace("Stop");
    capturing_ = false;
}

void ScriptedRecognizer::PlayBack(const std::string&) { Trace("PlayBack"); }

std::int32_t ScriptedRecognizer::State() const { return capturing_ ? kRecognizerCapturing : 0; }

void ScriptedRecognizer::setConnectResult(bool accepted) { connectResult_ = accepted; }

void ScriptedRecognizer::raiseSpeechStarted() {
    GuardedRaise("SR", "SpeechStarted", events.SpeechStarted, 0);
}

void ScriptedRecognizer::raiseAudioLevel(int level) {
    GuardedRaise("SR", "AudioLevel", events.AudioLevel, 0, level);
}

void ScriptedRecognizer::raiseRecordingFinished(int status, int reason) {
    if (capturing_ && !recordFile_.empty()) {
        // A tenth of a second of silence stands for what the learner said.
        constexpr int kRate = 16000;
        if (auto writer = WavFileWriter::Create(recordFile_, kRate)) {
            const std::vector<std::int16_t> silence(kRate / 10, 0);
            writer->Write(silence.data(), silence.size());
        }
    }
    capturing_ = false;
    GuardedRaise("SR", "RecordingFinished", events.RecordingFinished, status, reason);
}

void ScriptedRecognizer::raiseRecognitionResult(int status, const QString& phrase) {
    GuardedRaise("SR", "RecognitionResult", events.RecognitionResult, status, phrase.toStdString());
}

void ScriptedRecognizer::raisePlaybackFinished() {
    GuardedRaise("SR", "PlaybackFinished", events.PlaybackFinished, 0, 0);
}

}  // namespace drillbook::platform
