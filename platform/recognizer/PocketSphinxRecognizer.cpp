#include "platform/recognizer/PocketSphinxRecognizer.h"

#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <iostream>
#include <utility>

#include "platform/audio/PulseCapture.h"
#include "platform/audio/PulsePlayback.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFaults.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/common/ThreadName.h"
#include "platform/qt/GuardedRaise.h"
#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/ScriptedCapture.h"
#include "platform/recognizer/SphinxDecoder.h"
#include "screen/controls/ControlTypes.h"

namespace drillbook::platform {
namespace {

// RecordingFinished's status: the recording has ended.
constexpr std::int32_t kRecordingEnded = 2;
// PlaybackFinished's reasons.
constexpr std::int32_t kPlayedToEnd = 0;
constexpr std::int32_t kNothingPlayed = 1;

// The capture thread reads the scripted microphone, which outlives every capture.
class BorrowedSource : public AudioSource {
  public:
    explicit BorrowedSource(AudioSource& source) : source_(source) {}
    bool Read(std::int16_t* samples, std::size_t count) override {
        return source_.Read(samples, count);
    }

  private:
    AudioSource& source_;
};

}  // namespace

// Posts the capture's progress as events of its generation.
class PocketSphinxRecognizer::Listener : public CaptureSession::Listener {
  public:
    Listener(PocketSphinxRecognizer& owner, int generation)
        : owner_(owner), generation_(generation) {}

    void SpeechStarted() override {
        // Called on the capture thread. The lambda holds the owner and not this listener, which
        // lives on the stack of Capture and may be gone when the event runs.
        owner_.Post(generation_, [&owner = owner_] {
            GuardedRaise("SR", "SpeechStarted", owner.events.SpeechStarted, 0);
        });
    }
    void Level(int volume) override {
        owner_.Post(generation_, [&owner = owner_, volume] {
            GuardedRaise("SR", "AudioLevel", owner.events.AudioLevel, 0, volume);
        });
    }

  private:
    PocketSphinxRecognizer& owner_;
    const int generation_;
};

// The phrases a capture listens for, as the engine's grammar: those in force as the capture
// starts, then anew whenever they change. Used by the capture thread once it runs.
class PocketSphinxRecognizer::Phrases : public CaptureSession::Grammar {
  public:
    // `live` null: no phrases at all (record mode), only the end of the utterance matters.
    Phrases(SphinxEngine& engine, LivePhrases* live, std::int32_t rejectionThreshold)
        : engine_(engine), live_(live), rejectionThreshold_(rejectionThreshold) {}

    // Compares version numbers only, so asking is cheap. In record mode there is nothing live and
    // the answer stays false.
    bool Changed() const override { return live_ != nullptr && live_->Version() != version_; }

    // Takes the phrases in force and makes them the engine's grammar. Record calls it once before
    // the thread exists, so a grammar that cannot be made refuses the capture at the start.
    bool Use(SphinxDecoder&) override {
        LivePhrases::Snapshot snapshot;
        if (live_ != nullptr) snapshot = live_->Take();
        if (snapshot.removed) engine_.ForgetReportedPhrases();
        // The version comes from the snapshot and not from a later look at live_, so that a change
        // made after Take still shows up in Changed.
        version_ = snapshot.version;
        grammar_ = engine_.UseGrammar(snapshot.phrases, rejectionThreshold_);
        return grammar_.has_value();
    }

    bool EndsPhrase(const std::string& words) const override {
        // Before a grammar is in use, or after one failed, nothing counts as a phrase.
        return grammar_ && grammar_->EndsPhrase(words);
    }
    bool IsPhrase(const std::string& words) const override { return PhraseOf(words).has_value(); }

    // The phrase a hypothesis stands for, in the grammar used last.
    std::optional<std::string> PhraseOf(const std::string& hypothesis) const {
        return grammar_ ? grammar_->PhraseOf(hypothesis) : std::nullopt;
    }

  private:
    SphinxEngine& engine_;
    LivePhrases* live_;
    // Copied as the capture starts, so a new threshold waits for the next Record even when the
    // phrases change in between.
    const std::int32_t rejectionThreshold_;
    unsigned version_ = 0;
    std::optional<PhraseGrammar> grammar_;
};

PocketSphinxRecognizer::PocketSphinxRecognizer(QWidget* form, RecognizerOptions options)
    : options_(std::move(options)),
      engine_([this](const std::string& line) { Log(line); }),
      microphoneLoss_(
          *this, form, [] { return PulseCapture::Open(SphinxDecoder::kSampleRate) != nullptr; },
          [this](const std::string& line) { Log(line); }) {
    if (form != nullptr) moveToThread(form->thread());
}

PocketSphinxRecognizer::~PocketSphinxRecognizer() {
    // Both threads use members of this object, and destroying a std::thread that is still joinable
    // ends the program, so they are joined first.
    Stop(0);
    StopPlayback();
}

void PocketSphinxRecognizer::Log(const std::string& line) const {
    if (options_.log) {
        options_.log(line);
    } else {
        std::cerr << "drillbook recognizer: " << line << '\n';
    }
}

bool PocketSphinxRecognizer::Connect(const std::string& language, std::int16_t) {
    Stop(0);
    StopPlayback();
    // A connection starts with no phrases.
    phrases_.Remove("");
    // The decoder loads with the detector's silence that the first capture will ask for, so
    // that capture need not make it again on this thread.
    engine_.SetPostSpeechSeconds(DetectorSilence());
    // The engine itself loads with the model, on the loading thread; without its module there
    // is no engine to connect to.
    if (!SphinxDecoder::EnginePresent()) {
        Log("the speech engine's module is not installed");
        return false;
    }
    return engine_.Connect(LanguageModels::ModelFolder(options_.modelFolder), language);
}

void PocketSphinxRecognizer::Disconnect() {
    Stop(0);
    StopPlayback();
    microphoneLoss_.Forget();
    phrases_.Remove("");
    engine_.Disconnect();
}

bool PocketSphinxRecognizer::LoadVocabulary(const std::string& path) {
    // Changing the vocabulary touches the engine, which a running capture is using.
    Stop(0);
    return engine_.LoadVocabulary(path);
}

void PocketSphinxRecognizer::UnloadVocabulary() {
    Stop(0);
    engine_.UnloadVocabulary();
}

// No Stop is needed here: a running capture sees the new version through Changed and can take the
// phrases again.
void PocketSphinxRecognizer::AddPhrase(const std::string& phrase) { phrases_.Add(phrase); }

void PocketSphinxRecognizer::RemovePhrases(const std::string& phrase) { phrases_.Remove(phrase); }

std::unique_ptr<AudioSource> PocketSphinxRecognizer::OpenSource() {
    // The scripted microphone is made once and kept, so later captures go on with the same one
    // instead of starting a new script.
    if (!scripted_ && (options_.scriptedCapture || ScriptedCapture::Requested())) {
        scripted_ = std::make_unique<ScriptedCapture>(
            options_.realTime ? ScriptedMicrophone::Pace::RealTime
                              : ScriptedMicrophone::Pace::AsFastAsRead,
            [this](const std::string& line) { Log(line); });
    }
    if (!scripted_) return PulseCapture::Open(SphinxDecoder::kSampleRate);
    scripted_->TakeNamedFile();
    scripted_->StartCapture();
    // The capture thread owns and destroys its source, so it gets a wrapper and scripted_ survives
    // for the next capture.
    return std::make_unique<BorrowedSource>(*scripted_);
}

bool PocketSphinxRecognizer::Record(const std::string& file, std::int32_t mode) {
    if ((mode != 0 && mode != 1) || capturing_ || !engine_.Connected()) return false;
    if (capture_.joinable()) capture_.join();
    // The decoder's detector waits the short silence after a whole phrase; the capture waits
    // on to the partial-phrase timeout after anything else.
    CaptureSession::Limits limits = limits_;
    limits.silence = postSpeechSeconds_;
    limits.wholePhraseSilence = DetectorSilence();
    engine_.SetPostSpeechSeconds(limits.wholePhraseSilence);
    SphinxDecoder* decoder = engine_.Decoder();
    if (decoder == nullptr) return false;
    // Record only still listens for the end of the utterance; its grammar is the phone loop.
    auto phrases =
        std::make_unique<Phrases>(engine_, mode == 1 ? &phrases_ : nullptr, rejectionThreshold_);
    if (!phrases->Use(*decoder)) return false;
    std::unique_ptr<WavFileWriter> recording =
        WavFileWriter::Create(file, SphinxDecoder::kSampleRate);
    if (!recording) {
        ReportRecordingFault("cannot create the recording \"" + file + "\"");
        return false;
    }
    std::unique_ptr<AudioSource> source = OpenSource();
    if (!source) {
        microphoneLoss_.Gone();
        return false;
    }
    capturing_ = true;
    stopCapture_ = false;
    capture_ = std::thread(&PocketSphinxRecognizer::Capture, this,
                           Job{generation_, mode, limits, std::move(phrases), decoder},
                           std::move(source), std::move(recording));
    return true;
}

void PocketSphinxRecognizer::Capture(Job job, std::unique_ptr<AudioSource> source,
                                     std::unique_ptr<WavFileWriter> recording) {
    NameThisThread("sr-capture");
    const int generation = job.generation;
    Listener listener(*this, generation);
    const std::optional<CaptureSession::Outcome> outcome =
        CaptureSession::Run(*source, recording.get(), *job.decoder, job.limits, listener,
                            stopCapture_, job.phrases.get());
    // The header is complete before anyone hears of the recording.
    recording.reset();
    if (!outcome) return;
    if (outcome->failed) Log("the decoder failed during a capture, which ended there");
    if (outcome->recordingCut) {
        ReportRecordingFault(
            "cannot write the recording: it is cut short (its folder is full or "
            "cannot be written)");
    } else if (outcome->end != CaptureSession::End::NoSpeech) {
        recordingFaultSaid_ = false;
    }
    const auto reason = static_cast<std::int32_t>(outcome->end);
    Post(generation, [this, reason] {
        capturing_ = false;
        GuardedRaise("SR", "RecordingFinished", events.RecordingFinished, kRecordingEnded, reason);
    });
    if (job.mode == 1) {
        std::optional<std::string> phrase;
        if (outcome->hypothesis) phrase = job.phrases->PhraseOf(*outcome->hypothesis);
        Post(generation, [this, phrase, words = outcome->words] {
            if (phrase && !words.empty()) {
                GuardedRaise("SR", "WordsPlaced", events.WordsPlaced, words);
            }
            GuardedRaise("SR", "RecognitionResult", events.RecognitionResult, phrase ? 1 : 0,
                         phrase.value_or(std::string()));
        });
    }
    // Told after the capture's own end, so that the screen has closed its cycle by then.
    if (outcome->sourceFailed) microphoneLoss_.Gone();
}

void PocketSphinxRecognizer::ReportRecordingFault(const std::string& line) {
    if (!recordingFaultSaid_.exchange(true)) Log(line);
}

// Callable from the capture thread. The generations are compared when the event runs, not when it
// is posted, which catches a Stop in between and keeps generation_ on one thread. If capture 3 is
// stopped, generation_ becomes 4 and its waiting events, still marked 3, do nothing.
void PocketSphinxRecognizer::Post(int generation, std::function<void()> raise) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, raise = std::move(raise)] {
            if (generation == generation_) raise();
        },
        Qt::QueuedConnection);
}

// The flags are ignored. Joining here cannot deadlock with the posting of events, since Post
// queues them and does not wait for the form's thread.
void PocketSphinxRecognizer::Stop(std::int32_t) {
    if (capture_.joinable()) {
        stopCapture_ = true;
        capture_.join();
    }
    // Events of this capture still on their way are dropped.
    if (capturing_) ++generation_;
    capturing_ = false;
}

void PocketSphinxRecognizer::PlayBack(const std::string& file) {
    Stop(0);
    StopPlayback();
    stopPlayback_ = false;
    playback_ = std::thread([this, file] {
        NameThisThread("sr-playback");
        const std::optional<SoundClip> clip = SoundClip::Load(file);
        const bool played = clip && PulsePlayback::Play(*clip, &stopPlayback_);
        if (stopPlayback_) return;
        // A recording that is not there yet is no fault of the sound server.
        if (clip) SoundFaults::Played(file, played);
        const std::int32_t reason = played ? kPlayedToEnd : kNothingPlayed;
        QMetaObject::invokeMethod(
            this,
            [this, reason] {
                GuardedRaise("SR", "PlaybackFinished", events.PlaybackFinished, 0, reason);
            },
            Qt::QueuedConnection);
    });
}

void PocketSphinxRecognizer::StopPlayback() {
    // A playback that ran to its end is still joinable and is joined here too, which frees
    // playback_ for the next thread.
    if (!playback_.joinable()) return;
    stopPlayback_ = true;
    playback_.join();
}

// Still reports a capture after its thread has finished, until the end event runs or Stop is
// called.
std::int32_t PocketSphinxRecognizer::State() const { return capturing_ ? kRecognizerCapturing : 0; }

void PocketSphinxRecognizer::SetRejectionThreshold(std::int32_t threshold) {
    rejectionThreshold_ = threshold;
}

// Like the next two setters, this changes limits_ only. Record copies them, so a running capture
// keeps the limits it started with.
void PocketSphinxRecognizer::SetAbsoluteTimeout(double seconds) { limits_.absolute = seconds; }

void PocketSphinxRecognizer::SetRelativeTimeout(double seconds) { limits_.noSpeech = seconds; }

void PocketSphinxRecognizer::SetUtteranceTimeout(double seconds) { limits_.utterance = seconds; }

double PocketSphinxRecognizer::DetectorSilence() const {
    return std::min(CaptureSession::kWholePhraseSilence, postSpeechSeconds_);
}

void PocketSphinxRecognizer::SetPartialPhraseTimeout(double seconds) {
    // Read by Record, which uses it as the silence after a partial phrase and, through
    // DetectorSilence, as the upper bound of the one after a whole phrase.
    postSpeechSeconds_ = seconds;
}

}  // namespace drillbook::platform
