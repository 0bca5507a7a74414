#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace drillbook {

// A word of a recognised utterance where it lies in the recording: seconds from its start.
struct SpokenWord {
    std::string word;
    double start = 0.0;
    double end = 0.0;
};

struct SpeechRecognizerEvents {
    std::function<void(std::int32_t nStatus, std::int32_t nVolume)> AudioLevel;
    std::function<void(std::int32_t nStatus, std::int32_t nReason)> RecordingFinished;
    std::function<void(std::int32_t nStatus, std::int32_t nReason)> PlaybackFinished;
    std::function<void(std::int32_t nStatus, const std::string& lpszPhrase)> RecognitionResult;
    // Raised just before the RecognitionResult of a phrase recognised whose words the engine
    // placed in the recording; not at all when it places none.
    std::function<void(const std::vector<SpokenWord>& words)> WordsPlaced;
    std::function<void(std::int32_t nStatus)> SpeechStarted;
};

// The speech recogniser: connects to an engine, takes phrases, captures the learner's voice
// into a file, recognises it against the phrases and plays the recording back. Every event is
// raised on the user-interface thread.
class SpeechRecognizer {
  public:
    virtual ~SpeechRecognizer() = default;

    SpeechRecognizerEvents events;

    virtual bool Connect(const std::string& language, std::int16_t mode) = 0;
    virtual void Disconnect() = 0;
    virtual bool LoadVocabulary(const std::string& path) = 0;
    virtual void UnloadVocabulary() = 0;
    virtual void AddPhrase(const std::string& phrase) = 0;
    // An empty text removes every phrase added.
    virtual void RemovePhrases(const std::string& phrase) = 0;
    // mode 0 records only, 1 records and recognises, 2 (microphone off) captures nothing.
    virtual bool Record(const std::string& file, std::int32_t mode) = 0;
    virtual void Stop(std::int32_t flags) = 0;
    virtual void PlayBack(const std::string& file) = 0;
    // kRecognizerCapturing is set while capturing.
    virtual std::int32_t State() const = 0;

    virtual void SetRejectionThreshold(std::int32_t threshold) = 0;
    virtual void SetAbsoluteTimeout(double seconds) = 0;
    virtual void SetRelativeTimeout(double seconds) = 0;
    virtual void SetUtteranceTimeout(double seconds) = 0;
    virtual void SetPartialPhraseTimeout(double seconds) = 0;
    virtual void SetOutputFileLevel(double level) = 0;
    virtual void SetFireRecogUpdate(bool fire) = 0;
};

}  // namespace drillbook
