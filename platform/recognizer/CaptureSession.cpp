#include "platform/recognizer/CaptureSession.h"

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/LevelMeter.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/recognizer/SphinxDecoder.h"

namespace drillbook::platform {
namespace {

constexpr auto kRate = static_cast<std::size_t>(SphinxDecoder::kSampleRate);

bool Reached(double limit, double seconds) { return limit > 0.0 && seconds >= limit; }

}  // namespace

std::optional<CaptureSession::Outcome> CaptureSession::Run(AudioSource& source,
                                                           WavFileWriter* recording,
                                                           SphinxDecoder& decoder,
                                                           const Limits& limits, Listener& listener,
                                                           const std::atomic<bool>& stop) {
    const auto chunkSize = static_cast<std::size_t>(kRate * kChunkSeconds);
    const auto levelSize = static_cast<std::size_t>(kRate * kLevelSeconds);
    std::vector<std::int16_t> chunk(chunkSize);
    std::vector<std::int16_t> levelBlock;
    levelBlock.reserve(levelSize);
    if (!decoder.StartUtterance()) return std::nullopt;

    Outcome outcome;
    std::size_t captured = 0;
    std::optional<std::size_t> speechStart;
    for (;;) {
        if (stop.load()) {
            decoder.EndUtterance();
            return std::nullopt;
        }
        if (!source.Read(chunk.data(), chunk.size())) {
            outcome.end = speechStart ? End::Utterance : End::NoSpeech;
            break;
        }
        captured += chunk.size();
        if (recording != nullptr) recording->Write(chunk.data(), chunk.size());
        if (!decoder.Process(chunk.data(), chunk.size())) {
            decoder.EndUtterance();
            return std::nullopt;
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
            listener.SpeechStarted();
        } else if (speechStart && !inSpeech) {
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
    if (!decoder.EndUtterance()) return std::nullopt;
    if (outcome.end != End::NoSpeech) outcome.hypothesis = decoder.Hypothesis();
    return outcome;
}

}  // namespace drillbook::platform
