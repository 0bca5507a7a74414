/*
 * Reads a sound file chunk by chunk through libsndfile, on a descriptor it takes over.
 * OpenSndFileStream closes the descriptor itself when it refuses the file; otherwise the stream
 * object closes it when destroyed.
 */
#include <sndfile.h>
#include <unistd.h>

#include "platform/audio/module/SoundModuleParts.h"

namespace drillbook::platform::sound {
namespace {

class SndFileStream final : public SoundFileStream {
  public:
    SndFileStream(SNDFILE* file, int descriptor, int sampleRate, int channels)
        : SoundFileStream(sampleRate, channels), file_(file), descriptor_(descriptor) {}

    ~SndFileStream() override {
        // SF_FALSE at the opening left the descriptor to this class, so both are closed here, the
        // file first because it still refers to the descriptor.
        sf_close(file_);
        ::close(descriptor_);
    }

    std::size_t Read(float* out, std::size_t frames) override {
        const sf_count_t got = sf_readf_float(file_, out, static_cast<sf_count_t>(frames));
        // An error counts as the end: a negative count made unsigned would look like a huge read.
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

    void Rewind() override { sf_seek(file_, 0, SEEK_SET); }

  private:
    SNDFILE* file_;
    int descriptor_;
};

}  // namespace

std::unique_ptr<SoundFileStream> OpenSndFileStream(int descriptor) {
    SF_INFO info{};
    SNDFILE* file = sf_open_fd(descriptor, SFM_READ, &info, SF_FALSE);
    if (file == nullptr || info.channels <= 0 || info.samplerate <= 0) {
        if (file != nullptr) sf_close(file);
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<SndFileStream>(file, descriptor, info.samplerate, info.channels);
}

}  // namespace drillbook::platform::sound
