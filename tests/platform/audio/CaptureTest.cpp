/*
 * Plays a tone through PulseAudio while recording it, then reads the WAV file back with libsndfile
 * to check its format, length and loudness. This round trip needs a sound server whose default
 * capture hears what is played. The other tests need no sound: they check which existing files the
 * writer agrees to replace, and the scale of the level meter.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "TestSounds.h"
#include "platform/audio/LevelMeter.h"
#include "platform/audio/PulseCapture.h"
#include "platform/audio/PulsePlayback.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/WavFileWriter.h"

namespace drillbook::platform {
namespace {

constexpr int kRate = 16000;

class CaptureTest : public ::testing::Test {
  protected:
    // Gives 0 when the file cannot be examined, so a missing file never matches 0600.
    static mode_t Mode(const std::filesystem::path& path) {
        struct stat info {};
        return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    const testing::ScratchFolder scratch_{"drillbook-capture"};
    // Refers into scratch_, so it must be declared after it: members are initialised in order of
    // declaration.
    const std::filesystem::path& folder_ = scratch_.Path();
};

TEST_F(CaptureTest, WhatIsPlayedIsCapturedIntoAPrivate16kHzMonoWav) {
    const std::string tone = (folder_ / "tone.wav").string();
    ASSERT_TRUE(testing::WriteTone(tone, 1.0, {44100, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16}));
    const std::optional<SoundClip> clip = SoundClip::Load(tone);
    ASSERT_TRUE(clip);
    const std::filesystem::path recording = folder_ / "recording.wav";
    {
        // Capture opens before playback starts, and the enclosing block destroys the writer before
        // the file is read back.
        std::unique_ptr<AudioSource> capture = PulseCapture::Open(kRate);
        ASSERT_TRUE(capture);
        std::unique_ptr<WavFileWriter> writer = WavFileWriter::Create(recording, kRate);
        ASSERT_TRUE(writer);
        // Playback runs on its own thread so that the loop below can read at the same time.
        std::thread player([&] { PulsePlayback::Play(*clip); });
        // 16000 / 50 is 320 samples, or 20 ms; 75 such chunks make 24000 frames, 1.5 seconds.
        std::vector<std::int16_t> chunk(kRate / 50);
        for (int i = 0; i < 75; ++i) {
            ASSERT_TRUE(capture->Read(chunk.data(), chunk.size()));
            ASSERT_TRUE(writer->Write(chunk.data(), chunk.size()));
        }
        player.join();
    }
    EXPECT_EQ(Mode(recording), 0600u);
    SF_INFO info{};
    SNDFILE* file = sf_open(recording.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(info.samplerate, kRate);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(info.frames, 75 * kRate / 50);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames));
    sf_read_short(file, samples.data(), info.frames);
    sf_close(file);
    // The tone is at half of full scale, -6 dB: loud on the meter, not silence.
    EXPECT_GT(LevelMeter::Volume(samples.data(), samples.size()), 70);
}

TEST_F(CaptureTest, TheRecordingIsPrivateAndNeverWrittenThroughAnotherName) {
    const std::filesystem::path victim = folder_ / "other.txt";
    std::ofstream(victim) << "keep me\n";
    const std::filesystem::path link = folder_ / "link.wav";
    std::filesystem::create_symlink(victim, link);
    const std::filesystem::path hardLink = folder_ / "hard.wav";
    std::filesystem::create_hard_link(victim, hardLink);
    EXPECT_FALSE(WavFileWriter::Create(link, kRate)) << "symbolic link";
    EXPECT_FALSE(WavFileWriter::Create(hardLink, kRate)) << "second name";
    // Still the 8 bytes of "keep me" and its newline, so neither refused call truncated the file.
    EXPECT_EQ(std::filesystem::file_size(victim), 8u);

    const std::filesystem::path old = folder_ / "old.wav";
    std::ofstream(old) << "an earlier recording";
    std::filesystem::permissions(old, std::filesystem::perms(0644));
    // An ordinary file with a single name is accepted, and its mode is tightened from 0644.
    EXPECT_TRUE(WavFileWriter::Create(old, kRate));
    EXPECT_EQ(Mode(old), 0600u);
}

TEST_F(CaptureTest, TheLevelMeterSpansSixtyDecibels) {
    struct Row {
        const char* name;
        std::int16_t amplitude;
        int volume;
    };
    // Volume is (dB + 60) / 60 * 100, held at 0 below that range. 1036 / 32767 is about -30 dB,
    // giving 50; 30 is about -60.8 dB, giving 0.
    for (const Row& row : {Row{"silence", 0, 0}, Row{"full scale", 32767, 100},
                           Row{"-30 dB", 1036, 50}, Row{"below -60 dB", 30, 0}}) {
        // With constant samples, peak and root mean square both equal the amplitude.
        const std::vector<std::int16_t> samples(1600, row.amplitude);
        EXPECT_EQ(LevelMeter::Volume(samples.data(), samples.size()), row.volume) << row.name;
    }
}

}  // namespace
}  // namespace drillbook::platform
