// The whole spoken drill with each real recogniser (PocketSphinx, Whisper) through the real
// microphone path: the host runs with --microphone on a PulseAudio server of the test's own,
// whose null sink's monitor is the default source, and the learner's answers (synthesised with
// espeak-ng) are played into that sink while the recogniser captures, detects the voice and
// decodes it. Every right answer must be judged right and every verdict as said, but for a few
// misjudgements of each kind that the recogniser's accuracy allows, which are counted, bounded
// and named (the speech benchmark measures the recogniser's accuracy). And a French lesson of
// the lesson maker, answered in French and judged by Whisper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../platform/audio/PrivateSoundServer.h"
#include "../../support/SkipOutsideCi.h"
#include "MicrophoneDrill.h"
#include "platform/recognizer/WhisperModelFolder.h"

namespace drillbook::e2e {
namespace {

using drillbook::host::testing_support::TempFolder;

// The loudness of each 20 ms of 16 kHz sound.
std::vector<double> Envelope(const std::vector<std::int16_t>& samples) {
    constexpr std::size_t kFrame = SinkRecorder::kRate / 50;
    std::vector<double> envelope;
    for (std::size_t start = 0; start + kFrame <= samples.size(); start += kFrame) {
        double energy = 0.0;
        for (std::size_t i = start; i < start + kFrame; ++i)
            energy += double(samples[i]) * samples[i];
        envelope.push_back(std::sqrt(energy / kFrame));
    }
    return envelope;
}

double Correlation(const double* a, const double* b, std::size_t count) {
    double meanA = 0.0, meanB = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        meanA += a[i] / count;
        meanB += b[i] / count;
    }
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        ab += (a[i] - meanA) * (b[i] - meanB);
        aa += (a[i] - meanA) * (a[i] - meanA);
        bb += (b[i] - meanB) * (b[i] - meanB);
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// How much of `heard` sounds like `said`: the best correlation of the loudness of the words of
// `said` (without the silence around them) with that of any stretch of `heard` as long as
// they are (1: the same words at some level).
double Likeness(const std::vector<std::int16_t>& heard, const std::vector<std::int16_t>& said) {
    const std::vector<double> heardEnvelope = Envelope(heard);
    std::vector<double> saidEnvelope = Envelope(said);
    const double quiet = *std::max_element(saidEnvelope.begin(), saidEnvelope.end()) / 50;
    while (!saidEnvelope.empty() && saidEnvelope.back() < quiet) saidEnvelope.pop_back();
    saidEnvelope.erase(saidEnvelope.begin(),
                       std::find_if(saidEnvelope.begin(), saidEnvelope.end(),
                                    [quiet](double level) { return level >= quiet; }));
    double best = 0.0;
    for (std::size_t lag = 0; lag + saidEnvelope.size() <= heardEnvelope.size(); ++lag) {
        best = std::max(best, Correlation(heardEnvelope.data() + lag, saidEnvelope.data(),
                                          saidEnvelope.size()));
    }
    return best;
}

int Peak(const std::vector<std::int16_t>& samples) {
    int peak = 0;
    for (const std::int16_t sample : samples) peak = std::max(peak, std::abs(int(sample)));
    return peak;
}

// Whether the Whisper model the host would load is in the hub's cache; a test of Whisper skips
// without it (and fails under CI, whose set-up fetches it): the host would judge by PocketSphinx.
bool WhisperModelMissing(const RealRecognizer& recognizer) {
    return !platform::WhisperModelFolder::Find(
        platform::WhisperModelFolder::ModelName(recognizer.whisperModel));
}

class MicrophoneSpokenDrill : public ::testing::TestWithParam<RealRecognizer>,
                              protected MicrophoneDrill {
  protected:
    MicrophoneSpokenDrill() : MicrophoneDrill(DRILLBOOK_SAMPLE_LESSON, GetParam(), "en-us") {}

    void SetUp() override {
        if (GetParam().whisper && WhisperModelMissing(GetParam())) {
            DRILLBOOK_SKIP_OUTSIDE_CI(
                "the Whisper model is not in the Hugging Face cache "
                "(scripts/fetch-whisper-model.sh fetches it)");
        }
    }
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

TEST_P(MicrophoneSpokenDrill, PlayBackPlaysTheAnswerTheLearnerSaidLast) {
    Begin();
    ExpectRight(0, 0, "before playback");
    // Listening has started again after the verdict, and heard nothing for a while.
    Session().Command("wait 1500");
    SinkRecorder sink;
    ASSERT_TRUE(sink.Start((scratch_.Path() / "heard.raw").string()));
    Session().Command("wait 300");
    Session().Command("playback");
    Session().Command("wait 300");
    EndPlayback();
    const std::vector<std::int16_t> heard = sink.Stop();
    const std::vector<std::int16_t> said = SpokenSamples(SampleSets()[0][0].right);
    ASSERT_FALSE(said.empty());
    // The learner's voice at about the level it was said, not silence.
    EXPECT_GT(Peak(heard), Peak(said) / 4) << Session().Transcript();
    EXPECT_GT(Likeness(heard, said), 0.8);
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
}

// The sample's misjudgements, counted over runs of the whole drill on this machine: a recogniser
// that never rejects takes the sentence that is none for an answer eight or nine times in nine.
const RealRecognizer kRecognizers[] = {
    // PocketSphinx takes the sentence that is none for an answer of the question on screen none
    // to three times in nine, for other questions each time, and more often on a loaded machine.
    {"PocketSphinx", {"--microphone"}, false, {0, 4}},
    // Whisper-tiny took none, and rejected none or one wrong answer of nine instead of judging
    // it wrong in each of the five runs measured ("a potato", "three forty five"); in one, under
    // the sanitizers, it also rejected a right answer, "excuse me where is the station", for
    // which it wrote only "Excuse me". On a machine at load 30, it did not understand "at the
    // ticket office" after two of the seven other actions of the learner.
    {"Whisper", {"--microphone", "--recognizer", "whisper"}, true, {2, 0, 0, 2}},
};

INSTANTIATE_TEST_SUITE_P(Recognizers, MicrophoneSpokenDrill, ::testing::ValuesIn(kRecognizers),
                         [](const auto& info) { return std::string(info.param.name); });

// One question of the French lesson: its right answer, its wrong answers (as the word list has
// them, in order) and a near miss of the right answer that is no answer at all.
struct FrenchQuestion {
    const char* text;
    const char* right;
    std::vector<const char*> wrong;
    const char* nearMiss;
};

// A lesson that drillbook-make-lesson writes from a French word list (tests/data/make-lesson/
// french.csv), its sounds in espeak-ng's French voice and its answers spoken in French; the
// learner answers it in that voice, and Whisper judges.
class FrenchLessonByMicrophone : public ::testing::Test, protected MicrophoneDrill {
  protected:
    FrenchLessonByMicrophone() : MicrophoneDrill(MadeFrenchLesson(), kWhisper, "fr") {}

    void SetUp() override {
        if (WhisperModelMissing(kWhisper)) {
            DRILLBOOK_SKIP_OUTSIDE_CI(
                "the Whisper model is not in the Hugging Face cache "
                "(scripts/fetch-whisper-model.sh fetches it)");
        }
    }

    // openai/whisper-base: tiny writes most of espeak-ng's French as other words ("m" for
    // "merci beaucoup") and took both near misses for the right answer in the one run tried;
    // small did no better than base (in four runs it took "au revoir" for "bonjour" every time).
    // In eight runs base judged every right answer right, misjudged none to two of the four
    // wrong answers (not understood, or "au revoir" taken for "bonne nuit" once, under the
    // sanitizers) and took none to three of the six utterances that are not the right answer
    // for it ("bonsoir" and "au revoir" for "bonjour", "merci bien" for "merci beaucoup"). In a
    // ninth it did not understand two wrong answers and took a third for another. So base does
    // not tell espeak-ng's French wrong answers apart: what holds is that every right answer is
    // judged right, no answer is taken for another question's, and at most four of the six
    // utterances that are not the right answer are taken for it.
    static inline const RealRecognizer kWhisper{"Whisper",
                                                {"--microphone", "--recognizer", "whisper"},
                                                true,
                                                {4, 0, 4},
                                                "openai/whisper-base"};

    static std::string MadeFrenchLesson() {
        static const TempFolder folder;
        const std::filesystem::path lesson = folder.Path() / "lesson";
        if (std::filesystem::exists(lesson)) return lesson.string();
        const std::string command = std::string(DRILLBOOK_MAKE_LESSON) +
                                    " --speak fr --speech-lang fr '" + DRILLBOOK_MAKER_DATA +
                                    "/french.csv' '" + lesson.string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return lesson.string();
    }
};

// Right answers are judged right, wrong answers wrong and a near miss of the right answer not
// understood, but for the misjudgements the bounds allow, which are named.
TEST_F(FrenchLessonByMicrophone, RightAnswersAreRightWrongAnswersWrongAndNearMissesNotUnderstood) {
    const std::vector<FrenchQuestion> questions = {
        {"Comment dit-on thank you ?", "merci beaucoup", {"bonne nuit", "au revoir"}, "merci bien"},
        {"Comment dit-on good morning ?", "bonjour", {"à demain", "au revoir"}, "bonsoir"},
    };
    Begin();
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const FrenchQuestion& question = questions[q];
        if (q > 0) Session().Command("press background btnNext");
        const std::string where = "question " + std::to_string(q + 1);
        ASSERT_EQ(Question(), question.text) << where;
        ExpectJudged(question.right, AnswerSound(0, static_cast<int>(q), 0), true, where);
        for (std::size_t w = 0; w < question.wrong.size(); ++w) {
            ExpectJudged(question.wrong[w],
                         AnswerSound(0, static_cast<int>(q), static_cast<int>(w + 1)), false,
                         where);
        }
        ExpectNotUnderstood(question.nearMiss, where, "s1q" + std::to_string(q + 1));
    }
    ExpectMisjudgedWithinBounds();
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
}

}  // namespace
}  // namespace drillbook::e2e

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return drillbook::testing::RunAllTestsWithPrivateSoundServer();
}
