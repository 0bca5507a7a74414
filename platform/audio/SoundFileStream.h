#pragma once

#include <cstddef>
#include <memory>

namespace drillbook::platform {

// A sound file read a chunk at a time, as 32-bit float frames in the file's own rate and
// channel count: however long the sound, and whatever its header claims about its length,
// only a chunk is in memory. Any format libsndfile reads (through the sound module, see
// SoundLibrary).
class SoundFileStream {
  public:
    // The stream of the open file `descriptor`, which it takes over (and closes); nothing
    // (with the descriptor closed) when libsndfile cannot read the file or the sound module
    // cannot be loaded.
    static std::unique_ptr<SoundFileStream> Open(int descriptor);

    virtual ~SoundFileStream() = default;
    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Reads up to `frames` frames into `out` (frames x channels floats); 0 at the end.
    virtual std::size_t Read(float* out, std::size_t frames) = 0;
    // Back to the first frame.
    virtual void Rewind() = 0;

  protected:
    SoundFileStream(int sampleRate, int channels) : sampleRate_(sampleRate), channels_(channels) {}

  private:
    const int sampleRate_;
    const int channels_;
};

}  // namespace drillbook::platform
