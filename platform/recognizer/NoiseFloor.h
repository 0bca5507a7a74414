#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace drillbook::platform {

// A faint white noise added to an utterance's sound before it is decoded again as a whole
// (never to the recording, nor to the sound the voice activity detector hears live). The
// acoustic model was trained on recordings that always have a noise floor; synthesised speech,
// sound files and microphones that suppress noise give digital silence around and inside the
// words, which it scores poorly, so that many a phrase said well was rejected.
class NoiseFloor {
  public:
    // The noise's RMS in 16-bit sample units, about 61 dB below full scale.
    static constexpr double kRms = 30.0;

    // Every floor made adds the same noise, so that the same sound is always decoded alike.
    NoiseFloor();

    void AddTo(std::int16_t* samples, std::size_t count);

  private:
    std::mt19937 generator_;
    std::normal_distribution<double> noise_;
};

}  // namespace drillbook::platform
