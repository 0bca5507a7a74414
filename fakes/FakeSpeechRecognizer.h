/*
 * Stands in for the speech recogniser with public fields: a test sets the result fields before the
 * screen acts and reads the state fields afterwards. Commands and events are not linked, so
 * Record, Stop and PlayBack raise nothing by themselves. A test plays the recogniser's part by
 * calling the Raise helpers in the order it wants to try.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/FakeBase.h"
#include "screen/controls/SpeechRecognizer.h"

namespace drillbook::fakes {

// The speech recogniser. Connect, LoadVocabulary and Record give the configured results; a
// Record that succeeds sets the capturing bit of State and Stop clears it (unless
// `recordSetsCapturing` is false). The Raise... helpers deliver the recogniser's events.
class FakeSpeechRecognizer : public SpeechRecognizer, public FakeBase {
  public:
    explicit FakeSpeechRecognizer(CallLog& log) : FakeBase(log, "SR") {}

    // As in the other Raise helpers, Event comes before Raise, so the event is noted ahead of
    // whatever its handlers do.
    void RaiseSpeechStarted(std::int32_t nStatus = 0) {
        Event("SpeechStarted", nStatus);
        Raise(events.SpeechStarted, nStatus);
    }
    void RaiseAudioLevel(std::int32_t nVolume, std::int32_t nStatus = 0) {
        Event("AudioLevel", nStatus, nVolume);
        Raise(events.AudioLevel, nStatus, nVolume);
    }
    // The reason comes first here but handlers get the status first: RaiseRecordingFinished(3)
    // delivers status 0 and reason 3. The capturing bit stays as it is, so a test that imitates a
    // finished capture clears it in `state` beforehand.
    void RaiseRecordingFinished(std::int32_t nReason, std::int32_t nStatus = 0) {
        Event("RecordingFinished", nStatus, nReason);
        Raise(events.RecordingFinished, nStatus, nReason);
    }
    void RaiseRecognitionResult(std::int32_t nStatus, const std::string& phrase) {
        Event("RecognitionResult", nStatus, phrase);
        Raise(events.RecognitionResult, nStatus, phrase);
    }
    void RaiseWordsPlaced(const std::vector<SpokenWord>& words) {
        // Event gets only the number of words; the handlers get the full list.
        Event("WordsPlaced", words.size());
        Raise(events.WordsPlaced, words);
    }
    void RaisePlaybackFinished(std::int32_t nReason = 0, std::int32_t nStatus = 0) {
        Event("PlaybackFinished", nStatus, nReason);
        Raise(events.PlaybackFinished, nStatus, nReason);
    }

    bool Connect(const std::string& language, std::int16_t mode) override {
        Call("Connect", language, mode);
        // A refused Connect also ends an earlier connection.
        connected = connectResult;
        return connectResult;
    }
    void Disconnect() override {
        Call("Disconnect");
        connected = false;
    }
    bool LoadVocabulary(const std::string& path) override {
        Call("LoadVocabulary", path);
        // A failed load keeps the path of the vocabulary loaded before.
        if (loadVocabularyResult) vocabulary = path;
        return loadVocabularyResult;
    }
    void UnloadVocabulary() override {
        Call("UnloadVocabulary");
        vocabulary.clear();
    }
    void AddPhrase(const std::string& phrase) override {
        Call("AddPhrase", phrase);
        // Duplicates are kept, in the order they were added.
        phrases.push_back(phrase);
    }
    void RemovePhrases(const std::string& phrase) override {
        Call("RemovePhrases", phrase);
        // Only an empty phrase changes the list, by clearing it whole.
        if (phrase.empty()) phrases.clear();
    }
    bool Record(const std::string& file, std::int32_t mode) override {
        Call("Record", file, mode);
        // Only the capturing bit is touched, so other bits that a test put into `state` survive. A
        // failed Record leaves even a bit set by an earlier capture.
        if (recordResult && recordSetsCapturing) state |= kRecognizerCapturing;
        return recordResult;
    }
    void Stop(std::int32_t flags) override {
        Call("Stop", flags);
        // With recordSetsCapturing false, `state` belongs to the test alone and Stop leaves it
        // unchanged. The flags have no influence on it.
        if (recordSetsCapturing) state &= ~kRecognizerCapturing;
    }
    void PlayBack(const std::string& file) override { Call("PlayBack", file); }
    std::int32_t State() const override { return Read("State", state); }

    void SetRejectionThreshold(std::int32_t value) override {
        Store("RejectionThreshold", rejectionThreshold, value);
    }
    void SetAbsoluteTimeout(double value) override {
        Store("AbsoluteTimeout", absoluteTimeout, value);
    }
    void SetRelativeTimeout(double value) override {
        Store("RelativeTimeout", relativeTimeout, value);
    }
    void SetUtteranceTimeout(double value) override {
        Store("UtteranceTimeout", utteranceTimeout, value);
    }
    void SetPartialPhraseTimeout(double value) override {
        Store("PartialPhraseTimeout", partialPhraseTimeout, value);
    }
    void SetOutputFileLevel(double value) override {
        Store("OutputFileLevel", outputFileLevel, value);
    }
    void SetFireRecogUpdate(bool value) override {
        Store("FireRecogUpdate", fireRecogUpdate, value);
    }

    // Results.
    bool connectResult = true;
    bool loadVocabularyResult = true;
    bool recordResult = true;
    bool recordSetsCapturing = true;
    std::int32_t state = 0;

    // State.
    bool connected = false;
    std::string vocabulary;
    std::vector<std::string> phrases;
    // These settings stay empty until their setter is called, so a test can tell a value of 0 from
    // one that was never set.
    std::optional<std::int32_t> rejectionThreshold;
    std::optional<double> absoluteTimeout, relativeTimeout, utteranceTimeout, partialPhraseTimeout,
        outputFileLevel;
    std::optional<bool> fireRecogUpdate;
};

}  // namespace drillbook::fakes
