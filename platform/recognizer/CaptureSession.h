#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "screen/controls/SpeechRecognizer.h"

namespace drillbook::platform {

class AudioSource;
class SphinxDecoder;
class WavFileWriter;

// One capture: sound from a source goes through the decoder, whose voice activity detector
// tells where the utterance starts and ends, until the utterance ends, a limit is reached or
// the capture is stopped. The utterance goes into the recording file, from a second before
// speech started; a capture that hears no speech writes nothing, so the file keeps the
// learner's last utterance for playback. Limits count seconds of sound
// captured, so a capture from a file read faster than real time ends where a live one would.
class CaptureSession {
  public:
    // Why a capture ended; the values are the recogniser's RecordingFinished reasons.
    enum class End {
        Utterance = 0,         // silence after speech
        UtteranceTooLong = 1,  // speech lasted the utterance limit
        CaptureTooLong = 2,    // the capture lasted the absolute limit while speech went on
        NoSpeech = 3,          // no speech within the limit, or the source failed before any
    };
    // Seconds of sound; 0 or less: no limit.
    struct Limits {
        double absolute = 30.0;  // the whole capture
        double noSpeech = 20.0;  // waiting for speech to start
        double utterance = 2.0;  // from speech start
        // Silence after speech that ends the utterance; once the words heard are a whole
        // phrase that no other phrase goes on from, the shorter `wholePhraseSilence` (the
        // decoder's own, see SphinxDecoder::Setup) ends it. A learner who pauses inside a
        // phrase is heard to its end.
        double silence = 0.5;
        double wholePhraseSilence = 0.5;
    };
    // Told as the capture goes, on the capturing thread.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void SpeechStarted() = 0;
        // The loudness (0 to 100) of each tenth of a second.
        virtual void Level(int volume) = 0;
    };
    // The phrases a capture listens for, which may change while it runs.
    class Grammar {
      public:
        virtual ~Grammar() = default;
        // The phrases changed since the decoder's search was last made of them.
        virtual bool Changed() const = 0;
        // Makes the decoder's search the phrases in force now (between utterances only);
        // false when the decoder refuses it.
        virtual bool Use(SphinxDecoder& decoder) = 0;
        // The words are a whole phrase that no other phrase goes on from.
        virtual bool EndsPhrase(const std::string& words) const = 0;
        // The words are one of the phrases.
        virtual bool IsPhrase(const std::string& words) const = 0;
    };
    struct Outcome {
        End end = End::NoSpeech;
        // The decoder failed: the capture ended there, as after silence, with no hypothesis.
        bool failed = false;
        // Writing the recording failed; it ends where the failure came.
        bool recordingCut = false;
        // The source failed (its sound server or the source itself went away): the capture
        // ended there, as after silence.
        bool sourceFailed = false;
        // The decoder's best word sequence; nothing when it found none.
        std::optional<std::string> hypothesis;
        // Its words where the decoder placed them in the recording.
        std::vector<SpokenWord> words;
        double seconds = 0.0;  // sound captured
    };

    // The silence after a whole phrase that ends the utterance in the recogniser: short, so
    // the verdict comes soon after the last word, yet longer than the gaps between words.
    static constexpr double kWholePhraseSilence = 0.12;
    static constexpr double kLevelSeconds = 0.1;
    static constexpr double kChunkSeconds = 0.02;

    // Runs the capture to its end. Nothing when `stop` became true, which ends it at once and
    // silently; `recording` may be null (nothing written). With a `grammar`, phrases that
    // change while nothing is heard are listened for from then on, and an utterance under way
    // when they change is decoded again, at its end, against the phrases in force then.
    static std::optional<Outcome> Run(AudioSource& source, WavFileWriter* recording,
                                      SphinxDecoder& decoder, const Limits& limits,
                                      Listener& listener, const std::atomic<bool>& stop,
                                      Grammar* grammar = nullptr);
};

}  // namespace drillbook::platform
