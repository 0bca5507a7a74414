/*
 * Wraps a libsndfile handle and the descriptor beneath it, both owned by the stream from Open to
 * the destructor. Reads move on from the current frame until Rewind goes back to the start.
 */
#include "platform/audio/SoundFileStream.h"

#include <sndfile.h>
#include <unistd.h>

namespace drillbook::platform {

std::unique_ptr<SoundFileStream> SoundFileStream::Open(int descriptor) {
    SF_INFO info{};
    // SF_FALSE leaves the descriptor open in sf_close, which is why it is closed separately here
    // and in the destructor, after the handle that uses it.
    SNDFILE* file = sf_open_fd(descriptor, SFM_READ, &info, SF_FALSE);
    if (file == nullptr || info.channels <= 0 || info.samplerate <= 0) {
        if (file != nullptr) sf_close(file);
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<SoundFileStream>(
        new SoundFileStream(file, descriptor, info.samplerate, info.channels));
}

SoundFileStream::SoundFileStream(sf_private_tag* file, int descriptor, int sampleRate, int channels)
    : file_(file), descriptor_(descriptor), sampleRate_(sampleRate), channels_(channels) {}

SoundFileStream::~SoundFileStream() {
    sf_close(file_);
    ::close(descriptor_);
}

std::size_t SoundFileStream::Read(float* out, std::size_t frames) {
    const sf_count_t got = sf_readf_float(file_, out, static_cast<sf_count_t>(frames));
    // An error reads as the end of the sound.
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

void SoundFileStream::Rewind() { sf_seek(file_, 0, SEEK_SET); }

}  // namespace drillbook::platform
