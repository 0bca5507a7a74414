#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundFileStream.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/WavFileWriter.h"

// The sound module's parts on libsndfile and PulseAudio, which its SoundLibrary hands out.
namespace drillbook::platform::sound {

std::unique_ptr<SoundFileStream> OpenSndFileStream(int descriptor);
std::unique_ptr<WavFileWriter> CreateSndFileRecording(const std::string& path, int sampleRate);
std::unique_ptr<AudioSource> OpenPulseCapture(int sampleRate);
bool PlayOnPulse(int sampleRate, int channels, const SoundLibrary::Source& read,
                 const std::atomic<bool>* cancel);

}  // namespace drillbook::platform::sound
