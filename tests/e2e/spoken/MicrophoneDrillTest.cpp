// The whole spoken drill with the real recogniser through the real microphone path: the host
// runs with --microphone on a PulseAudio server of the test's own, whose null sink's monitor
// is the default source, and the learner's answers (synthesised with espeak-ng) are played
// into that sink while the recogniser captures, detects the voice and decodes it. Every right
// and wrong answer must be judged as said; of the sentences that are no answer, at most four
// may be taken for an answer, only ever of the question on screen, and those are named (the
// speech benchmark measures the recogniser's accuracy).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../platform/audio/PrivateSoundServer.h"
#include "MicrophoneDrill.h"

namespace drillbook::e2e {
namespace {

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

class MicrophoneSpokenDrill : public ::testing::Test, protected MicrophoneDrill {
  protected:
    MicrophoneSpokenDrill() {
        // The recogniser takes the sentence that is no answer for an answer of the question on
        // screen now and then: none to three times in nine in the runs measured, for other
        // questions each time, and more often on a loaded machine; a recogniser that never
        // rejects takes it eight or nine times.
        misjudgedBound_ = 4;
    }
};

TEST_F(MicrophoneSpokenDrill, EveryQuestionOfEverySetIsJudgedAsSaid) {
    Begin();
    AnswerEverySet();
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
}

TEST_F(MicrophoneSpokenDrill, SpokenAnswersStayRightAfterEveryOtherActionOfTheLearner) {
    Begin();
    AnswerAfterEveryOtherAction();
    EXPECT_EQ(Session().Finish(), 0) << Session().Transcript();
}

TEST_F(MicrophoneSpokenDrill, PlayBackPlaysTheAnswerTheLearnerSaidLast) {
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

}  // namespace
}  // namespace drillbook::e2e

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return drillbook::testing::RunAllTestsWithPrivateSoundServer();
}
