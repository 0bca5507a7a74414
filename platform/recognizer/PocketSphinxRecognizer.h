#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/recognizer/CaptureSession.h"
#include "platform/recognizer/LivePhrases.h"
#include "platform/recognizer/MicrophoneLoss.h"
#include "platform/recognizer/RecognizerOptions.h"
#include "platform/recognizer/SphinxEngine.h"
#include "screen/controls/SpeechRecognizer.h"

class QWidget;

namespace drillbook::platform {

class AudioSource;
class ScriptedCapture;
class SphinxDecoder;
class WavFileWriter;

// The speech recogniser on PocketSphinx. Connect finds the language's acoustic model and
// dictionary and has them loaded on a thread (see SphinxEngine); a capture asked for before the
// load has finished waits for it. The phrases added make a grammar, with a phone loop that rejects
// speech that is none of them; Record captures from the default PulseAudio source (or from sound
// files in scripted runs, see ScriptedCapture) into the recording file while the decoder listens.
// Phrases added or removed during a capture apply to it: see CaptureSession.
// Capture, decoding and playback run on threads of their own; every event is posted to the
// thread of the form (the user-interface thread) and raised there from its event loop, in the
// order it happened. Stop and Disconnect end a capture silently: events of that capture not
// yet raised are dropped. A microphone that cannot be opened, or fails during a capture, is
// told to the form's speech panel until it can be opened again (see MicrophoneLoss).
class PocketSphinxRecognizer : public QObject, public SpeechRecognizer {
    Q_OBJECT

  public:
    // The events are raised on the thread of `form` (the creating thread when it is null).
    PocketSphinxRecognizer(QWidget* form, RecognizerOptions options);
    ~PocketSphinxRecognizer() override;

    bool Connect(const std::string& language, std::int16_t mode) override;
    void Disconnect() override;
    bool LoadVocabulary(const std::string& path) override;
    void UnloadVocabulary() override;
    void AddPhrase(const std::string& phrase) override;
    void RemovePhrases(const std::string& phrase) override;
    bool Record(const std::string& file, std::int32_t mode) override;
    void Stop(std::int32_t flags) override;
    void PlayBack(const std::string& file) override;
    std::int32_t State() const override;

    void SetRejectionThreshold(std::int32_t threshold) override;
    void SetAbsoluteTimeout(double seconds) override;
    void SetRelativeTimeout(double seconds) override;
    void SetUtteranceTimeout(double seconds) override;
    void SetPartialPhraseTimeout(double seconds) override;
    // Accepted and not used: the recording is written as captured, and there is no event for
    // partial results.
    void SetOutputFileLevel(double) override {}
    void SetFireRecogUpdate(bool) override {}

  private:
    class Listener;
    class Phrases;

    void Log(const std::string& line) const;
    // Says a recording that cannot be made or written, once until a recording is written
    // whole again: every capture after an answer would say it again.
    void ReportRecordingFault(const std::string& line);
    // The silence after speech that the decoder's detector waits for: the short one after a
    // whole phrase, or the partial-phrase timeout when that is shorter.
    double DetectorSilence() const;
    std::unique_ptr<AudioSource> OpenSource();
    // What a capture thread works with, fixed when the capture starts.
    struct Job {
        int generation;
        std::int32_t mode;
        CaptureSession::Limits limits;
        std::unique_ptr<Phrases> phrases;
        SphinxDecoder* decoder;
    };
    void Capture(Job job, std::unique_ptr<AudioSource> source,
                 std::unique_ptr<WavFileWriter> recording);
    // Runs `raise` on the form's thread unless the capture `generation` was stopped by then.
    void Post(int generation, std::function<void()> raise);
    void StopPlayback();

    const RecognizerOptions options_;
    // Used by the capture thread while a capture runs, by the user-interface thread otherwise.
    SphinxEngine engine_;
    // Written by the user-interface thread, read by the capture thread as it goes.
    LivePhrases phrases_;
    std::int32_t rejectionThreshold_ = 2;
    CaptureSession::Limits limits_;
    // Given to the engine as a capture starts, never while one runs.
    double postSpeechSeconds_ = 0.5;

    std::unique_ptr<ScriptedCapture> scripted_;
    // The capture in progress; only the user-interface thread reads and writes these.
    bool capturing_ = false;
    int generation_ = 0;
    std::thread capture_;
    std::atomic<bool> stopCapture_{false};

    // Set by whichever thread found the fault, cleared by the capture thread.
    std::atomic<bool> recordingFaultSaid_{false};

    std::thread playback_;
    std::atomic<bool> stopPlayback_{false};

    // The sound server's source gone; the speech panel is told.
    MicrophoneLoss microphoneLoss_;
};

}  // namespace drillbook::platform
