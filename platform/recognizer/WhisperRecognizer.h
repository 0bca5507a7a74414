#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/recognizer/CaptureSession.h"
#include "platform/recognizer/LivePhrases.h"
#include "platform/recognizer/MicrophoneLoss.h"
#include "platform/recognizer/RecognizerOptions.h"
#include "platform/recognizer/WhisperEngine.h"
#include "screen/controls/SpeechRecognizer.h"

class QWidget;

namespace drillbook::platform {

class AudioSource;
class ScriptedCapture;
class WavFileWriter;

// The speech recogniser on Whisper, with the same events and state rules as
// PocketSphinxRecognizer: Connect finds the model (WhisperModelFolder) and has it loaded on a
// thread; a capture asked for before the load has finished waits for it on the capture
// thread. Record captures as PocketSphinxRecognizer does, PocketSphinx's detector ending the
// utterance, and Whisper judges it against the phrases in force (WhisperVerdict). Every verdict
// is written to the driver's trace ("sr whisper ...").
class WhisperRecognizer : public QObject, public SpeechRecognizer {
    Q_OBJECT

  public:
    // The events are raised on the thread of `form` (the creating thread when it is null).
    WhisperRecognizer(QWidget* form, RecognizerOptions options);
    ~WhisperRecognizer() override;

    bool Connect(const std::string& language, std::int16_t mode) override;
    void Disconnect() override;
    // Whisper needs no pronunciations: a vocabulary is accepted when it can be read.
    bool LoadVocabulary(const std::string& path) override;
    void UnloadVocabulary() override {}
    void AddPhrase(const std::string& phrase) override { phrases_.Add(phrase); }
    void RemovePhrases(const std::string& phrase) override { phrases_.Remove(phrase); }
    bool Record(const std::string& file, std::int32_t mode) override;
    void Stop(std::int32_t flags) override;
    void PlayBack(const std::string& file) override;
    std::int32_t State() const override;

    void SetRejectionThreshold(std::int32_t threshold) override { rejectionThreshold_ = threshold; }
    void SetAbsoluteTimeout(double seconds) override { limits_.absolute = seconds; }
    void SetRelativeTimeout(double seconds) override { limits_.noSpeech = seconds; }
    void SetUtteranceTimeout(double seconds) override { limits_.utterance = seconds; }
    void SetPartialPhraseTimeout(double seconds) override { postSpeechSeconds_ = seconds; }
    void SetOutputFileLevel(double) override {}
    void SetFireRecogUpdate(bool) override {}

  private:
    class Listener;

    void Log(const std::string& line) const;
    double DetectorSilence() const;
    std::unique_ptr<AudioSource> OpenSource();
    struct Job {
        int generation;
        std::int32_t mode;
        std::int32_t rejectionThreshold;
        CaptureSession::Limits limits;
        SphinxDecoder* detector;
    };
    void Capture(Job job, std::unique_ptr<AudioSource> source,
                 std::unique_ptr<WavFileWriter> recording);
    void Finish(int generation, std::int32_t mode, std::int32_t reason,
                const std::optional<std::string>& phrase);
    void Post(int generation, std::function<void()> raise);
    void StopPlayback();

    const RecognizerOptions options_;
    // Used by the capture thread while a capture runs, by the user-interface thread otherwise.
    WhisperEngine engine_;
    LivePhrases phrases_;
    std::int32_t rejectionThreshold_ = 2;
    CaptureSession::Limits limits_;
    double postSpeechSeconds_ = 0.5;

    std::unique_ptr<ScriptedCapture> scripted_;
    bool capturing_ = false;
    int generation_ = 0;
    std::thread capture_;
    std::atomic<bool> stopCapture_{false};

    std::thread playback_;
    std::atomic<bool> stopPlayback_{false};

    // The sound server's source gone; the speech panel is told.
    MicrophoneLoss microphoneLoss_;
};

}  // namespace drillbook::platform
