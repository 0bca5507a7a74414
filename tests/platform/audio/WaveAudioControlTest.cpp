/*
 * Plays generated tones through WaveAudioControl and checks, from what the null sink's monitor
 * recorded or from elapsed time, that a waiting play lasts as long as its sound and a failing one
 * returns quickly. The fixture writes the tones into a scratch folder, sends the control a fixed
 * order of commands and turns the recording into stretches of sound. Two tests capture standard
 * error instead, to count how often a failure is reported. The recordings need the private sound
 * server and the environment it sets, so the suite has to run under a main that starts it.
 */
#include "platform/audio/WaveAudioControl.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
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
    // A name with a subfolder, such as lesson/tone.wav, needs that folder to exist already. A
    // failed write is reported without ending the test, since ASSERT macros cannot be used in a
    // function that returns a value.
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
        // Set after Open because a wait covers one command: set earlier, Open would use it up,
        // Play would return at once and the last Close would cut the sound short.
        control.SetWait(true);
        control.SetCommand("Play");
        control.SetCommand("Close");
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Plays each of `paths` as the screen does, one after the other, while the sink is
    // recorded; the stretches of sound the sink played.
    std::vector<Stretch> HeardInTurn(WaveAudioControl& control,
                                     const std::vector<std::string>& paths) {
        // Unless parec failed, the constructor returns only once samples arrive, so the recording
        // runs before the first tone starts. Finish() must come after the last play, as it waits
        // for another half second of sink output to take in the end of that sound.
        SinkRecording recording(folder_ / "sink.raw");
        EXPECT_TRUE(recording.Started()) << "parec did not record the sink";
        for (const std::string& path : paths) PlayAsTheScreenDoes(control, path);
        return SinkRecording::Sound(recording.Finish());
    }

    // Declared before folder_, which refers to the path held inside it: members are built in this
    // order and destroyed in reverse. GoogleTest builds the fixture anew for each test, so no test
    // sees the files of another.
    const testing::ScratchFolder scratch_{"drillbook-audio"};
    const std::filesystem::path& folder_ = scratch_.Path();
};

// What is written to the log (standard error) while this lives.
class CapturedLog {
  public:
    // The new buffer belongs to text_, so text_ has to be declared before saved_ to exist by now.
    // The call returns the buffer it replaces, which the destructor puts back.
    CapturedLog() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
    // Runs before text_ is destroyed, so cerr is not left pointing at a dead buffer.
    ~CapturedLog() { std::cerr.rdbuf(saved_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    // How many times `part` was written.
    long Count(const std::string& part) const {
        const std::string text = text_.str();
        long count = 0;
        // The search resumes one character after a match, so overlapping matches count too: "aaa"
        // holds "aa" twice.
        for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }

  private:
    std::ostringstream text_;
    std::streambuf* saved_;
};

// PULSE_SERVER set for as long as this lives.
class SoundServerChoice {
  public:
    explicit SoundServerChoice(const std::string& server) {
        // Copied before setenv below, which may invalidate the pointer getenv returned.
        if (const char* saved = getenv("PULSE_SERVER")) saved_ = saved;
        setenv("PULSE_SERVER", server.c_str(), 1);
    }
    ~SoundServerChoice() {
        if (saved_.empty()) {
            unsetenv("PULSE_SERVER");
        } else {
            setenv("PULSE_SERVER", saved_.c_str(), 1);
        }
    }
    SoundServerChoice(const SoundServerChoice&) = delete;
    SoundServerChoice& operator=(const SoundServerChoice&) = delete;

  private:
    std::string saved_;
};

struct FormatRow {
    const char* name;
    ToneFormat format;
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages
// instead of the bytes of the struct.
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

// The row names become part of the test names, which may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, WaveAudioFormatTest,
    ::testing::Values(FormatRow{"Mono16BitAt16kHz", {16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16}},
                      FormatRow{"StereoFloatAt44kHz", {44100, 2, SF_FORMAT_WAV | SF_FORMAT_FLOAT}},
                      FormatRow{"Mono8BitAt11kHz", {11025, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_U8}},
                      FormatRow{"Stereo24BitAt48kHz",
                                {48000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_24}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both sounds have the same format here and the second is the longer: 0.5 + 0.7 = 1.2 seconds, so
// 1.195 to 1.23 pass when they are heard as two stretches.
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
        // A new control for each row, so that no row depends on what the one before left behind.
        // In the last row the file is a good one and only the device type stands in the way.
        WaveAudioControl control;
        control.SetDeviceType(row.device);
        control.SetFileName(row.path);
        const auto start = Clock::now();
        control.SetCommand("Open");
        control.SetWait(true);
        control.SetCommand("Play");
        control.SetCommand("Close");
        // The tone lasts a second, so a row that played it with the wait on would go far past this
        // limit.
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 0.1) << row.name;
    }
}

TEST_F(WaveAudioControlTest, WithoutASoundServerPlayReturnsAtOnce) {
    const std::string tone = Tone("tone.wav", 1.0, {16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16});
    const std::string saved = getenv("PULSE_SERVER") != nullptr ? getenv("PULSE_SERVER") : "";
    // Nothing creates this socket, so a connection to it has nobody to answer. The variable is put
    // back before the check below, as the later tests of this process need the private server.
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
    // Set before the open on purpose: the open uses the wait up, leaving none for the play. The
    // device type and commands are also in another case than elsewhere, so this covers spelling as
    // well.
    control.SetWait(true);
    control.SetCommand("open");
    control.SetCommand("play");
    control.SetCommand("close");
    // The play returned at once and the close ended it: far less than the tone was heard.
    EXPECT_LT(SinkRecording::SoundSeconds(SinkRecording::Sound(recording.Finish())), 1.0);
}

TEST_F(WaveAudioControlTest, ASoundThatCannotBeOpenedIsSaidOnceUntilASoundOpensAgain) {
    const std::filesystem::path lesson = folder_ / "lesson";
    std::filesystem::create_directory(lesson);
    const ToneFormat format{16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    const std::string tone = Tone("lesson/tone.wav", 0.1, format);
    // Built before the control and so destroyed after it, which keeps the log captured through the
    // control's own destruction.
    const CapturedLog log;
    WaveAudioControl control;
    PlayAsTheScreenDoes(control, tone);
    // The lesson's folder deleted while the lesson is open: every sound fails the same way.
    std::filesystem::remove_all(lesson);
    // The same control is used throughout, since it is the repeated failure on one control that
    // has to stay quiet.
    for (int click = 0; click < 3; ++click) PlayAsTheScreenDoes(control, tone);
    EXPECT_EQ(log.Count("cannot be opened"), 1);
    std::filesystem::create_directory(lesson);
    Tone("lesson/tone.wav", 0.1, format);
    // This success is what allows the next failure to be reported, taking the count from 1 to 2.
    PlayAsTheScreenDoes(control, tone);
    std::filesystem::remove_all(lesson);
    PlayAsTheScreenDoes(control, tone);
    EXPECT_EQ(log.Count("cannot be opened"), 2) << "said again after sounds opened again";
    EXPECT_EQ(log.Count("did not play"), 0);
}

TEST_F(WaveAudioControlTest, ASoundServerThatGoesAwayDuringASoundIsSaidOnce) {
    // A server of this test's own, with its own socket, stopped in the middle of a sound.
    const std::filesystem::path runtime = folder_ / "server";
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const std::string socket = (runtime / "socket").string();
    // The runtime folder is set for this command alone, so the test process keeps using the shared
    // server until PULSE_SERVER is changed below. With -D the command returns once the daemon has
    // started, and the daemon is then no child of the test.
    ASSERT_EQ(std::system(("XDG_RUNTIME_DIR='" + runtime.string() +
                           "' pulseaudio -D -n --exit-idle-time=-1 --disallow-exit "
                           "--log-target=stderr --log-level=error "
                           "--load='module-null-sink sink_name=dying' "
                           "--load='module-native-protocol-unix socket=" +
                           socket + "'")
                              .c_str()),
              0);
    pid_t server = 0;
    std::ifstream(runtime / "pulse" / "pid") >> server;
    // A pid file that cannot be opened leaves 0, and kill() with 0 would signal the test's own
    // process group.
    ASSERT_GT(server, 0);
    const ToneFormat format{16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16};
    const std::string tone = Tone("tone.wav", 4.0, format);
    WaveAudioControl control;
    // Sounds have worked before the server goes away.
    PlayAsTheScreenDoes(control, Tone("short.wav", 0.1, format));
    // Chosen only after the short sound, which therefore went to the shared server. Leaving the
    // test restores the earlier choice, even when a check fails.
    const SoundServerChoice dying("unix:" + socket);
    const CapturedLog log;
    // The kill comes 1.5 seconds in, well inside the 4 second tone. The play below blocks this
    // thread, so another one has to do it.
    std::thread killer([server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(server, SIGKILL);
    });
    PlayAsTheScreenDoes(control, tone);
    // However early the play returned, the server has been killed once this returns, so the plays
    // further down cannot reach it.
    killer.join();
    EXPECT_EQ(log.Count("did not play"), 1);
    // With the server gone, the next sounds fail the same way and are not said again.
    for (int click = 0; click < 3; ++click) PlayAsTheScreenDoes(control, tone);
    EXPECT_EQ(log.Count("did not play"), 1);
    EXPECT_EQ(log.Count("cannot be opened"), 0);
}

}  // namespace
}  // namespace drillbook::platform
