// The sound server, or its source, lost while the learner uses the tool, with the real
// recogniser through the real microphone path on a PulseAudio server of each test's own. The
// microphone: the server killed and started again, or the source (the null sink's monitor)
// unloaded and loaded again, while listening or before the microphone is switched on; the
// speech panel meanwhile shows the microphone off and says why, and once the source is back,
// listening resumes by itself and a spoken answer is judged. Sounds: the server killed in the
// middle of one. The host's log says each once.
#include <gtest/gtest.h>

#include <QJsonObject>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "../../platform/audio/PrivateSoundServer.h"
#include "MicrophoneDrill.h"

namespace drillbook::e2e {
namespace {

using drillbook::testing::PrivateSoundServer;

enum class Fault { ServerKilled, SourceUnloaded };

struct Loss {
    const char* name;
    Fault fault;
    // The source is gone before the microphone is switched on, not while it listens.
    bool beforeMicOn;
    const char* recognizer = "pocketsphinx";
};

void PrintTo(const Loss& row, std::ostream* out) { *out << row.name; }

// The sound server starts before the host, which finds it through the environment.
struct SoundServerFirst {
    SoundServerFirst() { started = server.Start(); }
    ~SoundServerFirst() { server.Stop(); }
    PrivateSoundServer server;
    bool started = false;
};

class MicrophoneLost : public ::testing::TestWithParam<Loss>,
                       protected SoundServerFirst,
                       protected MicrophoneDrill {
  protected:
    MicrophoneLost() : MicrophoneDrill(true, GetParam().recognizer) {}

    bool Break(Fault fault) {
        if (fault == Fault::SourceUnloaded) return server.UnloadSink();
        server.Kill();
        return true;
    }
    bool Mend(Fault fault) {
        return fault == Fault::SourceUnloaded ? server.LoadSink() : server.Restart();
    }

    // Waits, for at most 20 s, until the speech panel shows the microphone `on` or off with
    // the screen's handlers done (the window takes input again); the panel's state then.
    QJsonObject AwaitMicrophone(bool on) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            const QJsonObject state = State();
            const QJsonObject speech = state["speech"].toObject();
            if ((speech["micOn"].toBool() == on &&
                 state["window"].toObject()["enabled"].toBool()) ||
                std::chrono::steady_clock::now() >= deadline) {
                return speech;
            }
            Session().Command("wait 100");
        }
    }
};

TEST_P(MicrophoneLost, ShowsTheMicrophoneOffAndListensAgainWhenItIsBack) {
    const Loss& row = GetParam();
    ASSERT_TRUE(started) << "cannot start a private PulseAudio server (pulseaudio, pacat)";
    Session().Command("startup");
    Session().Command("video end");
    Session().Command("press background btnSet1");
    if (!row.beforeMicOn) {
        Session().Command("mic on");
        ASSERT_TRUE(AwaitListening()) << Session().Transcript();
    }
    ASSERT_TRUE(Break(row.fault));
    if (row.beforeMicOn) Session().Command("mic on");

    const QJsonObject lost = AwaitMicrophone(false);
    EXPECT_FALSE(lost["micOn"].toBool()) << Session().Transcript();
    EXPECT_EQ(lost["status"].toInt(), 1) << "the light shows nothing is heard";
    EXPECT_EQ(lost["feedback"].toString(), "No microphone") << Session().Transcript();

    ASSERT_TRUE(Mend(row.fault));
    const QJsonObject back = AwaitMicrophone(true);
    EXPECT_TRUE(back["micOn"].toBool()) << Session().Transcript();
    EXPECT_NE(back["feedback"].toString(), "No microphone");
    ExpectRight(0, 0, "once the microphone is back");
    Session().Command("shutdown");
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();

    // Whatever the attempts to capture meanwhile, the log says it once.
    const std::string errors = Errors();
    EXPECT_EQ(Occurrences(errors, "the microphone is gone"), 1) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MicrophoneLost,
    ::testing::Values(Loss{"ServerKilledWhileListening", Fault::ServerKilled, false},
                      Loss{"SourceUnloadedWhileListening", Fault::SourceUnloaded, false},
                      Loss{"NoSourceWhenTheMicrophoneGoesOn", Fault::SourceUnloaded, true},
                      Loss{"NoServerWhenTheMicrophoneGoesOn", Fault::ServerKilled, true},
                      Loss{"ServerKilledWhileWhisperListens", Fault::ServerKilled, false,
                           "whisper"}),
    [](const ::testing::TestParamInfo<Loss>& info) { return info.param.name; });

// The sound server killed in the middle of a sound: the question's, or the learner's own
// recording played back. That sound and the ones after it play nothing, which the host's log
// says once, and the screen goes on.
struct MidSound {
    const char* name;
    // The learner says an answer first, whose recording `command` plays back.
    bool answerFirst;
    const char* command;
};

void PrintTo(const MidSound& row, std::ostream* out) { *out << row.name; }

class SoundServerKilled : public ::testing::TestWithParam<MidSound>,
                          protected SoundServerFirst,
                          protected MicrophoneDrill {
  protected:
    SoundServerKilled() : MicrophoneDrill(true) {}
};

TEST_P(SoundServerKilled, InTheMiddleOfASoundIsSaidOnceAndTheScreenGoesOn) {
    const MidSound& row = GetParam();
    ASSERT_TRUE(started) << "cannot start a private PulseAudio server (pulseaudio, pacat)";
    for (const char* command : {"startup", "video end", "press background btnSet1"}) {
        Session().Command(command);
    }
    if (row.answerFirst) {
        Session().Command("mic on");
        ExpectRight(0, 0, "before the recording is played back");
        ASSERT_TRUE(AwaitListening()) << "the verdict's sounds are over";
    }
    // Killed once the sound (2 s or more) plays.
    bool killedWhilePlaying = false;
    std::thread killer([this, &killedWhilePlaying] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!(killedWhilePlaying = server.Plays("Drillbook")) &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        server.Kill();
    });
    Session().Command(row.command);
    killer.join();
    EXPECT_TRUE(killedWhilePlaying) << Session().Transcript();
    // The same again plays nothing now, and the screen takes input after each.
    for (int again = 0; again < 3; ++again) {
        Session().Command(row.command);
        EndPlayback();
    }
    Session().Command("expect window.enabled true");
    Session().Command("shutdown");
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
    for (const std::string& line : Session().Lines()) {
        EXPECT_NE(line.rfind("error ", 0), 0u) << line;
    }
    EXPECT_EQ(Occurrences(Errors(), "did not play"), 1) << Errors();
}

INSTANTIATE_TEST_SUITE_P(Faults, SoundServerKilled,
                         ::testing::Values(MidSound{"QuestionSound", false, "click question"},
                                           MidSound{"LearnersRecording", true, "playback"}),
                         [](const ::testing::TestParamInfo<MidSound>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace drillbook::e2e
