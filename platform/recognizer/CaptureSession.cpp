#include "platform/recognizer/CaptureSession.h"

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/LevelMeter.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/recognizer/NoiseFloor.h"
#include "platform/recognizer/SphinxDecoder.h"

namespace drillbook::platform {
namespace {

constexpr auto kRate = static_cast<std::size_t>(SphinxDecoder::kSampleRate);
// Sound kept from before the detector heard speech start, so that an utterance decoded again
// has the same onset and lead-in silence as the first time.
constexpr std::size_t kLeadSamples = kRate;

// How long the detector hears speech before it says speech has started again.
constexpr double kSpeechOnsetSeconds = 0.2;

bool Reached(double limit, double seconds) { return limit > 0.0 && seconds >= limit; }

// The decoder's words in seconds of the recording: the sound decoded started `decodedFrom`
// samples into the capture, the recording `recordedFrom`.
std::vector<SpokenWord> WordsInRecording(const SphinxDecoder& decoder, std::size_t decodedFrom,
                                         std::size_t recordedFrom) {
    const double shift =
        (static_cast<double>(decodedFrom) - static_cast<double>(recordedFrom)) / kRate;
    std::vector<SpokenWord> words;
    for (const SphinxDecoder::WordFrames& frames : decoder.Words()) {
        words.push_back({frames.word, shift + frames.first * SphinxDecoder::kFrameSeconds,
                         shift + (frames.last + 1) * SphinxDecoder::kFrameSeconds});
    }
    return words;
}

// Appends a chunk to sound kept from before speech started, of which only the last
// kLeadSamples (and the chunk) are kept.
void KeepLead(std::vector<std::int16_t>& kept, const std::vector<std::int16_t>& chunk) {
    if (kept.size() >= kLeadSamples) {
        kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(chunk.size()));
    }
    kept.insert(kept.end(), chunk.begin(), chunk.end());
}

}  // namespace

std::optional<CaptureSession::Outcome> CaptureSession::Run(
    AudioSource& source, WavFileWriter* recording, SphinxDecoder& decoder, const Limits& limits,
    Listener& listener, const std::atomic<bool>& stop, Grammar* grammar) {
    const auto chunkSize = static_cast<std::size_t>(kRate * kChunkSeconds);
    const auto levelSize = static_cast<std::size_t>(kRate * kLevelSeconds);
    std::vector<std::int16_t> chunk(chunkSize);
    std::vector<std::int16_t> levelBlock;
    levelBlock.reserve(levelSize);
    Outcome outcome;
    if (!decoder.StartUtterance()) {
        outcome.failed = true;
        return outcome;
    }

    std::size_t captured = 0;
    std::optional<std::size_t> speechStart;
    // The utterance's sound since shortly before it started, and whether the phrases changed
    // while it went on.
    std::vector<std::int16_t> heard;
    bool changedWhileHeard = false;
    // The recording is written from shortly before speech starts: a capture that hears no
    // speech leaves the file as it was, holding the learner's last utterance.
    std::vector<std::int16_t> unwritten;
    // Where the decoder's utterance and the recording start, in samples of the capture.
    std::size_t decodedFrom = 0;
    std::size_t recordedFrom = 0;
    // Whether the detector says speech has ended, and since which sample.
    bool quiet = false;
    std::size_t quietSince = 0;
    // A recording that cannot be written (its folder full) is cut there; the capture goes on.
    const auto write = [&](const std::int16_t* samples, std::size_t count) {
        if (!outcome.recordingCut && !recording->Write(samples, count)) outcome.recordingCut = true;
    };
    const auto endAsAfterSilence = [&] {
        outcome.end = speechStart ? End::Utterance : End::NoSpeech;
    };
    for (;;) {
        if (stop.load()) {
            decoder.EndUtterance();
            return std::nullopt;
        }
        if (!source.Read(chunk.data(), chunk.size())) {
            outcome.sourceFailed = true;
            endAsAfterSilence();
            break;
        }
        captured += chunk.size();
        if (recording != nullptr && speechStart) {
            write(chunk.data(), chunk.size());
        } else if (recording != nullptr) {
            KeepLead(unwritten, chunk);
        }
        if (grammar != nullptr && grammar->Changed()) {
            if (speechStart) {
                changedWhileHeard = true;
            } else if (!decoder.EndUtterance() || !grammar->Use(decoder) ||
                       !decoder.StartUtterance()) {
                // Nothing heard yet: the new phrases are listened for from here on.
                outcome.failed = true;
                break;
            } else {
                heard.clear();
                decodedFrom = captured - chunk.size();
            }
        }
        if (speechStart) {
            heard.insert(heard.end(), chunk.begin(), chunk.end());
        } else {
            KeepLead(heard, chunk);
        }
        if (!decoder.Process(chunk.data(), chunk.size())) {
            outcome.failed = true;
            break;
        }
        levelBlock.insert(levelBlock.end(), chunk.begin(), chunk.end());
        if (levelBlock.size() >= levelSize) {
            listener.Level(LevelMeter::Volume(levelBlock.data(), levelBlock.size()));
            levelBlock.clear();
        }
        const double seconds = static_cast<double>(captured) / kRate;
        const bool inSpeech = decoder.InSpeech();
        if (!speechStart && inSpeech) {
            speechStart = captured;
            recordedFrom = captured - unwritten.size();
            if (recording != nullptr) write(unwritten.data(), unwritten.size());
            listener.SpeechStarted();
        } else if (speechStart && inSpeech) {
            quiet = false;
        } else if (speechStart && !quiet) {
            quiet = true;
            quietSince = captured;
            const std::optional<std::string> words = decoder.Hypothesis();
            if (grammar != nullptr && !changedWhileHeard && words && grammar->EndsPhrase(*words)) {
                outcome.end = End::Utterance;
                break;
            }
        }
        // The detector's own silence, then as long again as the limit wants.
        if (quiet &&
            limits.wholePhraseSilence + static_cast<double>(captured - quietSince) / kRate >=
                limits.silence) {
            outcome.end = End::Utterance;
            break;
        }
        if (speechStart &&
            Reached(limits.utterance, static_cast<double>(captured - *speechStart) / kRate)) {
            outcome.end = End::UtteranceTooLong;
            break;
        }
        if (!speechStart &&
            (Reached(limits.noSpeech, seconds) || Reached(limits.absolute, seconds))) {
            outcome.end = End::NoSpeech;
            break;
        }
        if (Reached(limits.absolute, seconds)) {
            outcome.end = End::CaptureTooLong;
            break;
        }
    }
    outcome.seconds = static_cast<double>(captured) / kRate;
    if (outcome.failed) endAsAfterSilence();
    if (!decoder.EndUtterance() || outcome.failed) {
        outcome.failed = true;
        return outcome;
    }
    if (outcome.end == End::NoSpeech) return outcome;
    outcome.hypothesis = decoder.Hypothesis();
    if (grammar == nullptr) return outcome;
    const bool stale = changedWhileHeard || grammar->Changed();
    if (!stale && outcome.hypothesis && grammar->IsPhrase(*outcome.hypothesis)) {
        outcome.words = WordsInRecording(decoder, decodedFrom, recordedFrom);
        return outcome;
    }
    // A phrase the live decoding found stands, so its verdict comes at once. Anything else is
    // decoded again as a whole: against the phrases in force at its end when they changed while
    // it went on, over a noise floor, and with its sound normalised over all of it. Live
    // decoding normalises by an estimate from the sound before, which a change of voice,
    // distance or noise throws off, so that a phrase said well was often rejected.
    // The floor goes onto the kept sound as a whole, so the same utterance always gets the same
    // noise; the live decoding and its detector heard the sound as captured, since the detector
    // takes the start of any sound after digital silence, the floor's too, for speech.
    outcome.hypothesis.reset();
    NoiseFloor().AddTo(heard.data(), heard.size());
    if ((stale && !grammar->Use(decoder)) || !decoder.StartUtterance() ||
        !decoder.ProcessUtterance(heard.data(), heard.size()) || !decoder.EndUtterance()) {
        outcome.failed = true;
        return outcome;
    }
    outcome.hypothesis = decoder.Hypothesis();
    outcome.words = WordsInRecording(decoder, captured - heard.size(), recordedFrom);
    return outcome;
}

}  // namespace drillbook::platform
