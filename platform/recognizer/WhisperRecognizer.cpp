/*
 * Runs speech capture and playback for a form, each on a thread of its own, and raises the results
 * as events on this object's thread. Record checks what it needs, opens the recording and the
 * sound source and starts Capture, which runs the session and passes its end to Finish. A
 * capture's events are queued with the generation it started in, and Stop moves that number on so
 * that events still waiting are dropped. Connect, Disconnect and PlayBack therefore call Stop
 * before anything else.
 */
#include "platform/recognizer/WhisperRecognizer.h"

#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>

#include "platform/audio/PulseCapture.h"
#include "platform/audio/PulsePlayback.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundFaults.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/common/ThreadName.h"
#include "platform/qt/DriverTrace.h"
#include "platform/qt/GuardedRaise.h"
#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/ScriptedCapture.h"
#include "platform/recognizer/WhisperModelFolder.h"
#include "platform/recognizer/WhisperPhrases.h"
#include "screen/controls/ControlTypes.h"

namespace drillbook::platform {
namespace {

constexpr std::int32_t kRecordingEnded = 2;
constexpr std::int32_t kPlayedToEnd = 0;
constexpr std::int32_t kNothingPlayed = 1;

// The capture thread owns its source and destroys it at the end, but the scripted source has to
// last for later captures; this wrapper is destroyed in its place.
class BorrowedSource : public AudioSource {
  public:
    explicit BorrowedSource(AudioSource& source) : source_(source) {}
    bool Read(std::int16_t* samples, std::size_t count) override {
        return source_.Read(samples, count);
    }

  private:
    AudioSource& source_;
};

// A verdict as the driver's trace gives it: what Whisper wrote and which phrase it took.
std::string TraceLine(const WhisperUtteranceDecoder::Judgement& judgement) {
    const std::string verdict =
        judgement.phrase ? "heard " + DriverTrace::Quote(*judgement.phrase) : "rejected";
    // Cut, not rounded: 0.4567 s is given as 456 ms.
    const auto milliseconds = [](double seconds) {
        return std::to_string(static_cast<int>(seconds * 1000.0)) + " ms";
    };
    return "sr whisper " + verdict + " transcript " +
           DriverTrace::Quote(judgement.scores.transcript) + " of " +
           milliseconds(judgement.soundSeconds) + " in " + milliseconds(judgement.seconds);
}

}  // namespace

// Called during the capture, on its thread, so it raises nothing itself: each event goes through
// Post with the generation of that capture.
class WhisperRecognizer::Listener : public CaptureSession::Listener {
  public:
    Listener(WhisperRecognizer& owner, int generation) : owner_(owner), generation_(generation) {}

    void SpeechStarted() override {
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
    WhisperRecognizer& owner_;
    const int generation_;
};

WhisperRecognizer::WhisperRecognizer(QWidget* form, RecognizerOptions options)
    : options_(std::move(options)),
      engine_([this](const std::string& line) { Log(line); }),
      microphoneLoss_(
          *this, form, [] { return PulseCapture::Open(WhisperModel::kSampleRate) != nullptr; },
          [this](const std::string& line) { Log(line); }) {
    // Posted events are delivered on the thread this object belongs to, so it has to be the
    // form's.
    if (form != nullptr) moveToThread(form->thread());
}

WhisperRecognizer::~WhisperRecognizer() {
    // Both threads use this object, and destroying a std::thread that is still joinable ends the
    // program, so they are joined before the members go.
    Stop(0);
    StopPlayback();
}

void WhisperRecognizer::Log(const std::string& line) const {
    if (options_.log) {
        options_.log(line);
    } else {
        std::cerr << "drillbook recognizer: " << line << '\n';
    }
}

// Stopping comes first because engine_.Connect may replace the model that a capture thread is
// using. True means that the load has been started or was there already, not that the model has
// loaded.
bool WhisperRecognizer::Connect(const std::string& language, std::int16_t) {
    Stop(0);
    StopPlayback();
    phrases_.Remove("");
    engine_.SetPostSpeechSeconds(DetectorSilence());
    const std::string model = WhisperModelFolder::ModelName(options_.whisperModel);
    const std::optional<std::string> folder = WhisperModelFolder::Find(model);
    if (!folder) {
        Log("no Whisper model " + model + " in " + WhisperModelFolder::HubCache());
        return false;
    }
    return engine_.Connect(LanguageModels::ModelFolder(options_.modelFolder), *folder, language);
}

void WhisperRecognizer::Disconnect() {
    Stop(0);
    StopPlayback();
    microphoneLoss_.Forget();
    phrases_.Remove("");
    engine_.Disconnect();
}

bool WhisperRecognizer::LoadVocabulary(const std::string& path) {
    Stop(0);
    // Only tests that the file opens; nothing is read from it.
    return std::ifstream(path).good();
}

std::unique_ptr<AudioSource> WhisperRecognizer::OpenSource() {
    // The scripted source is made at the first capture that asks for it and kept; from then on
    // every capture uses it.
    if (!scripted_ && (options_.scriptedCapture || ScriptedCapture::Requested())) {
        scripted_ = std::make_unique<ScriptedCapture>(
            options_.realTime ? ScriptedMicrophone::Pace::RealTime
                              : ScriptedMicrophone::Pace::AsFastAsRead,
            [this](const std::string& line) { Log(line); });
    }
    if (!scripted_) return PulseCapture::Open(WhisperModel::kSampleRate);
    scripted_->TakeNamedFile();
    scripted_->StartCapture();
    return std::make_unique<BorrowedSource>(*scripted_);
}

// Mode 1 listens for the phrases and ends in a RecognitionResult as well; mode 0 only records and
// reports its end. A false return means that no capture started and no event of one will follow.
bool WhisperRecognizer::Record(const std::string& file, std::int32_t mode) {
    if ((mode != 0 && mode != 1) || capturing_ || !engine_.Connected()) return false;
    // The last capture's thread may have ended without being joined, and assigning to a joinable
    // std::thread would end the program.
    if (capture_.joinable()) capture_.join();
    // A model that did not load is said once; the learner answers by clicks.
    if (engine_.Failed()) {
        // Called only for its log line; it does not block, as Failed has shown that the load is
        // over.
        engine_.Model();
        return false;
    }
    CaptureSession::Limits limits = limits_;
    limits.silence = postSpeechSeconds_;
    // The capture gets both pauses: the full one after speech, and the one the detector is set to,
    // which is never longer.
    limits.wholePhraseSilence = DetectorSilence();
    engine_.SetPostSpeechSeconds(limits.wholePhraseSilence);
    SphinxDecoder* detector = engine_.Detector();
    if (detector == nullptr) return false;
    // Created before the source is opened, so a path that cannot be written leaves the microphone
    // untouched.
    std::unique_ptr<WavFileWriter> recording =
        WavFileWriter::Create(file, WhisperModel::kSampleRate);
    if (!recording) {
        Log("cannot create the recording \"" + file + "\"");
        return false;
    }
    std::unique_ptr<AudioSource> source = OpenSource();
    if (!source) {
        microphoneLoss_.Gone();
        return false;
    }
    capturing_ = true;
    stopCapture_ = false;
    // The job carries copies of the generation, threshold and limits, so later changes to those
    // members do not reach a running capture.
    capture_ = std::thread(&WhisperRecognizer::Capture, this,
                           Job{generation_, mode, rejectionThreshold_, limits, detector},
                           std::move(source), std::move(recording));
    return true;
}

// Runs on the capture thread, which owns the source and the recording. Waiting for the model here
// rather than in Record keeps the caller's thread free.
void WhisperRecognizer::Capture(Job job, std::unique_ptr<AudioSource> source,
                                std::unique_ptr<WavFileWriter> recording) {
    NameThisThread("sr-capture");
    // The sound waits in the sound server's buffer while the model loads.
    WhisperModel* model = engine_.Model();
    if (model == nullptr) {
        // The writer is destroyed before the end is posted, so a handler of RecordingFinished does
        // not meet a recording that is still open.
        recording.reset();
        Finish(job.generation, job.mode, static_cast<std::int32_t>(CaptureSession::End::NoSpeech),
               std::nullopt);
        return;
    }
    WhisperUtteranceDecoder decoder(
        *job.detector, *model, engine_.Language(), job.rejectionThreshold,
        [this, generation = job.generation](const WhisperUtteranceDecoder::Judgement& judgement) {
            const std::string line = TraceLine(judgement);
            // The line is built here but emitted through Post, which keeps it in order with the
            // capture's events and drops it with them after a Stop.
            Post(generation, [line] { DriverTrace::Emit(line); });
        });
    std::optional<WhisperPhrases> phrases;
    if (job.mode == 1) {
        phrases.emplace(decoder, phrases_);
        phrases->Use(decoder);
    }
    Listener listener(*this, job.generation);
    const std::optional<CaptureSession::Outcome> outcome =
        CaptureSession::Run(*source, recording.get(), decoder, job.limits, listener, stopCapture_,
                            phrases ? &*phrases : nullptr);
    recording.reset();
    // Without an outcome no event is raised, and capturing_ is left for Stop to clear.
    if (!outcome) return;
    if (outcome->failed) Log("the voice detector failed during a capture, which ended there");
    std::optional<std::string> phrase;
    // A hypothesis outside the list counts as rejected: the result is then 0 with an empty string.
    if (phrases && outcome->hypothesis && phrases->IsPhrase(*outcome->hypothesis))
        phrase = outcome->hypothesis;
    Finish(job.generation, job.mode, static_cast<std::int32_t>(outcome->end), phrase);
    if (outcome->sourceFailed) microphoneLoss_.Gone();
}

void WhisperRecognizer::Finish(int generation, std::int32_t mode, std::int32_t reason,
                               const std::optional<std::string>& phrase) {
    Post(generation, [this, reason] {
        // Cleared before the event is raised, so its handler may call Record at once. A Stop from
        // that handler finds capturing_ false and keeps the generation, so the result queued next
        // still arrives.
        capturing_ = false;
        GuardedRaise("SR", "RecordingFinished", events.RecordingFinished, kRecordingEnded, reason);
    });
    if (mode != 1) return;
    Post(generation, [this, phrase] {
        GuardedRaise("SR", "RecognitionResult", events.RecognitionResult, phrase ? 1 : 0,
                     phrase.value_or(std::string()));
    });
}

void WhisperRecognizer::Post(int generation, std::function<void()> raise) {
    QMetaObject::invokeMethod(
        this,
        [this, generation, raise = std::move(raise)] {
            // Compared on delivery, not on posting: an event queued in generation 3 is dropped if
            // Stop has made it 4 in the meantime.
            if (generation == generation_) raise();
        },
        Qt::QueuedConnection);
}

void WhisperRecognizer::Stop(std::int32_t) {
    if (capture_.joinable()) {
        stopCapture_ = true;
        capture_.join();
    }
    // Joined first, so the thread can post nothing more under the new number. The thread may also
    // have ended by itself with its events still queued; capturing_ is still true then, and they
    // are dropped too. With no capture under way the number stays.
    if (capturing_) ++generation_;
    capturing_ = false;
}

void WhisperRecognizer::PlayBack(const std::string& file) {
    Stop(0);
    StopPlayback();
    // Cleared only after StopPlayback has joined the old thread, which would otherwise miss its
    // signal to stop.
    stopPlayback_ = false;
    playback_ = std::thread([this, file] {
        NameThisThread("sr-playback");
        const std::optional<SoundClip> clip = SoundClip::Load(file);
        const bool played = clip && PulsePlayback::Play(*clip, &stopPlayback_);
        // A playback that was told to stop raises no event and reports nothing to SoundFaults.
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

void WhisperRecognizer::StopPlayback() {
    if (!playback_.joinable()) return;
    // The flag stays set after the join until the next PlayBack clears it.
    stopPlayback_ = true;
    playback_.join();
}

std::int32_t WhisperRecognizer::State() const { return capturing_ ? kRecognizerCapturing : 0; }

double WhisperRecognizer::DetectorSilence() const {
    // A post-speech time shorter than kWholePhraseSilence is used as it is; a longer one is held
    // to that constant.
    return std::min(CaptureSession::kWholePhraseSilence, postSpeechSeconds_);
}

}  // namespace drillbook::platform
