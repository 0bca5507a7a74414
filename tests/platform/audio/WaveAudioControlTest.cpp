#include "platform/audio/WaveAudioControl.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "SinkRecording.h"
#include "TestSounds.h"

namespace drillbook::platform {
namespace {

using Clock = std::chrono::steady_clock;
using testing::SinkRecording;
using testing::ToneFormat;
using Stretch = SinkRecording::Stretch;

class WaveAudioControlTest : public ::testing::Test {
  protected:
    std::string Tone(const std::string& name, double seconds, const ToneFormat& format) {
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(testing::WriteTone(path, seconds, format)) << path;
        return path;
    }

    // The screen's way of playing a sound: close, open, wait, play, close. Seconds taken.
    static double PlayAsTheScreenDoes(WaveAudioControl& control, const std::string& path) {
        const auto start = Clock::now();
        control.SetDeviceType("waveaudio");
        control.SetFileName(path);
        control.SetCommand("Close");
        control.SetCommand("Open");
        control.SetWait(true);
        control.SetCommand("Play");
        control.SetCommand("Close");
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Plays each of `paths` as the screen does, one after the other, while the sink is
    // recorded; the stretches of sound the sink played.
    std::vector<Stretch> HeardInTurn(WaveAudioControl& control,
                                     const std::vector<std::string>& paths) {
        SinkRecording recording(folder_ / "sink.raw");
        EXPECT_TRUE(recording.Started()) << "parec did not record the sink";
        for (const std::string& path : paths) PlayAsTheScreenDoes(control, path);
        return SinkRecording::Sound(recording.Finish());
    }

    const testing::ScratchFolder scratch_{"drillbook-audio"};
    const std::filesystem::path& folder_ = scratch_.Path();
};

struct FormatRow {
    const char* name;
    ToneFormat format;
};

void PrintTo(const FormatRow& row, std::ostream* out) { *out << row.name; }

class WaveAudioFormatTest : public WaveAudioControlTest,
                            public ::testing::WithParamInterface<FormatRow> {};

TEST_P(WaveAudioFormatTest, APlayWithWaitReturnsWhenTheSoundHasEnded) {
    const std::string path = Tone("tone.wav", 1.0, GetParam().format);
    // Played right after the first returns: it follows the whole of the first sound.
    const std::string next = Tone("next.wav", 0.25, {16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    WaveAudioControl control;
    testing::ExpectHeardWholeInTurn(HeardInTurn(control, {path, next}), 1.25);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WaveAudioFormatTest,
    ::testing::Values(FormatRow{"Mono16BitAt16kHz", {16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16}},
                      FormatRow{"StereoFloatAt44kHz", {44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT}},
                      FormatRow{"Mono8BitAt11kHz", {11025, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8}},
                      FormatRow{"Stereo24BitAt48kHz",
                                {48000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveAudioControlTest, TwoSoundsInARowAreHeardOneAfterTheOther) {
    const ToneFormat format{22050, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    const std::string first = Tone("first.wav", 0.5, format);
    const std::string second = Tone("second.wav", 0.7, format);
    WaveAudioControl control;
    testing::ExpectHeardWholeInTurn(HeardInTurn(control, {first, second}), 1.2);
}

TEST_F(WaveAudioControlTest, WhatCannotBePlayedReturnsAtOnce) {
    const std::string tone = Tone("tone.wav", 1.0, {16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    const std::string text = (folder_ / "notes.wav").string();
    std::ofstream(text) << "not a sound\n";
    struct Row {
        const char* name;
        std::string path;
        const char* device;
    };
    for (const Row& row : {Row{"missing file", (folder_ / "missing.wav").string(), "waveaudio"},
                           Row{"not a sound file", text, "waveaudio"},
                           Row{"a folder", folder_.string(), "waveaudio"},
                           Row{"another device type", tone, "cdaudio"}}) {
        WaveAudioControl control;
        control.SetDeviceType(row.device);
        control.SetFileName(row.path);
        const auto start = Clock::now();
        control.SetCommand("Open");
        control.SetWait(true);
        control.SetCommand("Play");
        control.SetCommand("Close");
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.1) << row.name;
    }
}

TEST_F(WaveAudioControlTest, WithoutASoundServerPlayReturnsAtOnce) {
    const std::string tone = Tone("tone.wav", 1.0, {16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    const std::string saved = getenv("PULSE_SERVER") != nullptr ? getenv("PULSE_SERVER") : "";
    setenv("PULSE_SERVER", ("unix:" + (folder_ / "no-server").string()).c_str(), 1);
    WaveAudioControl control;
    const double seconds = PlayAsTheScreenDoes(control, tone);
    if (saved.empty()) {
        unsetenv("PULSE_SERVER");
    } else {
        setenv("PULSE_SERVER", saved.c_str(), 1);
    }
    EXPECT_LT(seconds, 0.2);
}

TEST_F(WaveAudioControlTest, WaitAppliesToOneCommandAndClosingEndsAPlayThatDidNotWait) {
    const std::string tone = Tone("tone.wav", 2.0, {16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    WaveAudioControl control;
    SinkRecording recording(folder_ / "sink.raw");
    ASSERT_TRUE(recording.Started()) << "parec did not record the sink";
    control.SetDeviceType("WaveAudio");
    control.SetFileName(tone);
    control.SetWait(true);
    control.SetCommand("open");
    control.SetCommand("play");
    control.SetCommand("close");
    // The play returned at once and the close ended it: far less than the tone was heard.
    EXPECT_LT(SinkRecording::SoundSeconds(SinkRecording::Sound(recording.Finish())), 1.0);
}

}  // namespace
}  // namespace drillbook::platform
