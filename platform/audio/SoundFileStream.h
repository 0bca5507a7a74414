#pragma once

#include <cstddef>
#include <memory>

struct sf_private_tag;

namespace drillbook::platform {

// A sound file read a chunk at a time, as 32-bit float frames in the file's own rate and
// channel count: however long the sound, and whatever its header claims about its length,
// only a chunk is in memory. Any format libsndfile reads.
class SoundFileStream {
  public:
    // The stream of the open file `descriptor`, which it takes over (and closes); nothing
    // (with the descriptor closed) when libsndfile cannot read the file.
    static std::unique_ptr<SoundFileStream> Open(int descriptor);
    ~SoundFileStream();
    SoundFileStream(const SoundFileStream&) = delete;
    SoundFileStream& operator=(const SoundFileStream&) = delete;

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Reads up to `frames` frames into `out` (frames x channels floats); 0 at the end.
    std::size_t Read(float* out, std::size_t frames);
    // Back to the first frame.
    void Rewind();

  private:
    SoundFileStream(sf_private_tag* file, int descriptor, int sampleRate, int channels);

    sf_private_tag* file_;
    int descriptor_;
    int sampleRate_;
    int channels_;
};

}  // namespace drillbook::platform
