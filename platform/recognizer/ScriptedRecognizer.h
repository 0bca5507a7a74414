#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "screen/controls/SpeechRecognizer.h"

class QWidget;

namespace drillbook::platform {

// A speech recogniser whose events a scripted driver raises, for runs without a person or a
// microphone. Every operation the screen calls is written to the driver trace ("sr Record 1");
// the driver reaches the recogniser as the child QObject named "ScriptedRecognizer" of the
// exercise window and raises its events through the invokable methods below, which call the
// screen's handlers at once. Connect succeeds for every language until the driver says
// otherwise. It keeps the real recogniser's state: connected or not (Record is refused when
// not), the phrases in force (Connect and Disconnect leave none) and whether a capture runs,
// so that a phrase heard is judged as the real one would judge it.
class ScriptedRecognizer : public QObject, public SpeechRecognizer {
    Q_OBJECT

  public:
    static constexpr const char* kObjectName = "ScriptedRecognizer";

    explicit ScriptedRecognizer(QWidget* form);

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

    void SetRejectionThreshold(std::int32_t) override {}
    void SetAbsoluteTimeout(double) override {}
    void SetRelativeTimeout(double) override {}
    void SetUtteranceTimeout(double) override {}
    void SetPartialPhraseTimeout(double) override {}
    void SetOutputFileLevel(double) override {}
    void SetFireRecogUpdate(bool) override {}

    // What the driver makes the recogniser do.
    Q_INVOKABLE void setConnectResult(bool accepted);
    Q_INVOKABLE void raiseSpeechStarted();
    Q_INVOKABLE void raiseAudioLevel(int level);
    // Ends the capture; the recording file then holds a short silence, as after a real one.
    Q_INVOKABLE void raiseRecordingFinished(int status, int reason);
    Q_INVOKABLE void raiseRecognitionResult(int status, const QString& phrase);
    Q_INVOKABLE void raisePlaybackFinished();
    // The learner says `text` to the capture that runs: speech start, the recording's end
    // and, in recognition mode, the result: the phrase when `text` is one of the phrases in
    // force as the utterance ends, else a rejection. Unheard (traced) when nothing listens.
    Q_INVOKABLE void hear(const QString& text);

  private:
    void EndCapture();

    bool connectResult_ = true;
    bool connected_ = false;
    std::vector<std::string> phrases_;
    bool capturing_ = false;
    std::int32_t captureMode_ = 0;
    std::string recordFile_;
};

}  // namespace drillbook::platform
