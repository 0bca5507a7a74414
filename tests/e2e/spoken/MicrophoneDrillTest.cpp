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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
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

// A learner at the microphone of a drill run with --microphone: speech synthesised in an
// espeak-ng voice is played into the null sink that the recogniser hears.
class MicrophoneDrill : protected SpokenDrill {
  protected:
    MicrophoneDrill(const std::string& lesson, const std::vector<std::string>& arguments,
                    std::string voice, const std::map<std::string, std::string>& environment = {})
        : voice_(std::move(voice)), session_(DRILLBOOK_COMPONENT, lesson, arguments, environment) {
        exactVerdicts_ = false;
    }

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

    // A WAV of `text` said by the learner's voice, made once per text.
    std::string Spoken(const std::string& text) {
        auto found = spoken_.find(text);
        if (found != spoken_.end()) return found->second;
        const std::string file =
            (scratch_.Path() / ("said" + std::to_string(spoken_.size()) + ".wav")).string();
        std::string quoted;
        for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        const std::string command =
            "espeak-ng -v " + voice_ + " -s 150 -w '" + file + "' '" + quoted + "'";
        if (std::system(command.c_str()) != 0) return {};
        return spoken_[text] = file;
    }

    const std::string voice_;
    TempFolder scratch_;
    std::map<std::string, std::string> spoken_;
    DriverSession session_;
};

class MicrophoneSpokenDrill : public ::testing::TestWithParam<RealRecognizer>,
                              protected MicrophoneDrill {
  protected:
    MicrophoneSpokenDrill()
        : MicrophoneDrill(DRILLBOOK_SAMPLE_LESSON, GetParam().arguments, "en-us") {}
    ~MicrophoneSpokenDrill() override { ReportMisjudged(); }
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

// A lesson that drillbook-make-lesson writes from a French word list, in espeak-ng's French
// voice, its "srlang" French; the learner answers it in that voice.
class FrenchLessonByMicrophone : public ::testing::Test, protected MicrophoneDrill {
  protected:
    FrenchLessonByMicrophone()
        : MicrophoneDrill(MadeFrenchLesson(), {"--microphone", "--recognizer", "whisper"}, "fr",
                          {{"DRILLBOOK_SR_WHISPER_MODEL", kFrenchModel}}) {}

    // The smallest model that judges espeak-ng's French (openai/whisper-tiny writes most of it
    // as other words).
    static constexpr char kFrenchModel[] = "openai/whisper-base";

    static std::string MadeFrenchLesson() {
        static const TempFolder folder;
        const std::filesystem::path lesson = folder.Path() / "lesson";
        if (std::filesystem::exists(lesson)) return lesson.string();
        const std::string command = std::string(DRILLBOOK_MAKE_LESSON) + " --speak fr '" +
                                    DRILLBOOK_MAKER_DATA + "/french.csv' '" + lesson.string() +
                                    "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        // The maker names the answers' language for the recogniser as English.
        const std::filesystem::path settings = lesson / "settings.ini";
        std::ifstream in(settings);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto at = text.find("srlang=");
        EXPECT_NE(at, std::string::npos);
        text.replace(at, text.find('\n', at) - at, "srlang=fr");
        std::ofstream(settings) << text;
        return lesson.string();
    }
};

// Right answers are judged right. A wrong answer and a near miss are never judged right; that
// the one is judged wrong and the other not understood is what the model's accuracy on
// espeak-ng's French allows, so another verdict is printed rather than failed.
TEST_F(FrenchLessonByMicrophone, RightAnswersAreRightAndNeitherAWrongAnswerNorANearMissIs) {
    Begin();
    exactVerdicts_ = true;
    ASSERT_EQ(Question(), "Comment dit-on thank you ?");
    ExpectJudged("merci beaucoup", "s1q1a1.wav", true, "the right answer");
    const struct {
        const char* said;
        const char* expected;  // the sounds of the verdict as said
    } others[] = {{"bonne nuit", "play \"audio/s1q1a2.wav\""},
                  {"merci bien", "play \"audio/notunderstood.wav\""}};
    for (const auto& other : others) {
        const std::vector<std::string> sounds = Say(other.said);
        ASSERT_FALSE(sounds.empty()) << other.said << "\n" << Session().Transcript();
        for (const std::string& sound : sounds) {
            EXPECT_FALSE(StartsWith(sound, "play \"audio/right")) << other.said;
            EXPECT_NE(sound, "play \"audio/s1q1a1.wav\"") << other.said;
        }
        if (sounds.front() != other.expected) {
            std::printf("\"%s\" gave %s, not %s\n", other.said, sounds.front().c_str(),
                        other.expected);
        }
        LetTheFeedbackEnd();
    }
    Session().Command("press background btnNext");
    ASSERT_EQ(Question(), "Comment dit-on good morning ?");
    ExpectJudged("bonjour", "s1q2a1.wav", true, "the next question's right answer");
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
