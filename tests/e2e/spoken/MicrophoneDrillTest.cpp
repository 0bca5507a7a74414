// The whole spoken drill with each real recogniser (PocketSphinx, Whisper) through the real
// microphone path: the host runs with --microphone on a PulseAudio server of the test's own, whose
// null sink's monitor is the default source, and the learner's answers (synthesised with espeak-ng)
// are played into that sink while the recogniser captures, detects the voice and decodes it. Every
// right answer must be judged right and nothing judged against another question's phrases; how
// often a wrong answer is rejected or a sentence that is none taken for a wrong answer is
// printed (the speech benchmark measures the recogniser's accuracy).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../../platform/audio/PrivateSoundServer.h"
#include "../DriverRun.h"
#include "../host/TestFolders.h"
#include "SampleAnswers.h"

namespace drillbook::e2e {
namespace {

using drillbook::host::testing_support::TempFolder;

// The host's arguments that choose a real recogniser.
struct RealRecognizer {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const RealRecognizer& recognizer, std::ostream* os) { *os << recognizer.name; }

class MicrophoneSpokenDrill : public ::testing::TestWithParam<RealRecognizer>,
                              protected SpokenDrill {
  protected:
    MicrophoneSpokenDrill()
        : session_(DRILLBOOK_COMPONENT, DRILLBOOK_SAMPLE_LESSON, GetParam().arguments, {}) {
        exactVerdicts_ = false;
    }
    ~MicrophoneSpokenDrill() override { ReportMisjudged(); }

    DriverSession& Session() override { return session_; }

    std::vector<std::string> Say(const std::string& text) override {
        const std::string file = Spoken(text);
        if (file.empty()) return {"espeak-ng could not say " + text};
        char* argv[] = {const_cast<char*>("paplay"), const_cast<char*>(file.c_str()), nullptr};
        pid_t speaker = 0;
        if (posix_spawnp(&speaker, "paplay", nullptr, nullptr, argv, environ) != 0) {
            return {"paplay did not start"};
        }
        std::vector<std::string> sounds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (sounds.empty() && std::chrono::steady_clock::now() < deadline) {
            sounds = SoundsOf(session_.Command("wait 200"));
        }
        waitpid(speaker, nullptr, 0);
        return sounds;
    }

    // The recogniser ends playback itself; the screen is given back then.
    void EndPlayback() override {
        for (int i = 0; i < 50 && !State()["window"].toObject()["enabled"].toBool(); ++i) {
            session_.Command("wait 200");
        }
    }

    // A WAV of `text` said by an American English voice, made once per text.
    std::string Spoken(const std::string& text) {
        auto found = spoken_.find(text);
        if (found != spoken_.end()) return found->second;
        const std::string file =
            (scratch_.Path() / ("said" + std::to_string(spoken_.size()) + ".wav")).string();
        const std::string command = "espeak-ng -v en-us -s 150 -w '" + file + "' '" + text + "'";
        if (std::system(command.c_str()) != 0) return {};
        return spoken_[text] = file;
    }

    TempFolder scratch_;
    std::map<std::string, std::string> spoken_;
    DriverSession session_;
};

TEST_P(MicrophoneSpokenDrill, EveryQuestionOfEverySetIsJudgedAsSaid) {
    Begin();
    AnswerEverySet();
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
}

TEST_P(MicrophoneSpokenDrill, SpokenAnswersStayRightAfterEveryOtherActionOfTheLearner) {
    Begin();
    AnswerAfterEveryOtherAction();
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
}

INSTANTIATE_TEST_SUITE_P(
    Recognizers, MicrophoneSpokenDrill,
    ::testing::Values(RealRecognizer{"PocketSphinx", {"--microphone"}},
                      RealRecognizer{"Whisper", {"--microphone", "--recognizer", "whisper"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::e2e

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return drillbook::testing::RunAllTestsWithPrivateSoundServer();
}
