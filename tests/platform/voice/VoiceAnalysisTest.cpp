// The voice comparison's analysis on synthesised speech: pitch in semitones about the
// speaker's own median with gaps where nothing is voiced, which way the pitch goes at the end,
// and the alignment of a slower answer onto the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "IntonedSpeech.h"
#include "ScratchFolder.h"
#include "platform/voice/ComparedVoices.h"
#include "platform/voice/PitchEnding.h"
#include "platform/voice/VoiceAlignment.h"
#include "platform/voice/VoiceAnalyzer.h"

namespace drillbook::testing {
namespace {

using platform::PitchEnding;
using platform::VoiceAnalyzer;
using platform::VoiceTrack;

// Asks the track's own Voiced about each frame, so the tests don't depend on how a gap is stored.
std::size_t VoicedFrames(const VoiceTrack& track) {
    return static_cast<std::size_t>(
        std::count_if(track.semitones.begin(), track.semitones.end(), VoiceTrack::Voiced));
}

struct EndingCase {
    const char* name;
    Intonation intonation;
    // Pitch of the lowest part; the highest is 40 steps above it, so this must stay at 59 or below
    // to keep within espeak-ng's 99. Rising from 10 gives 10, 30, 50; falling to 55 gives 95, 75,
    // 55.
    int basePitch;
    PitchEnding expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class PitchEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(PitchEndingTest, TheContourGoesAtTheEndTheWayTheSentenceWasSaid) {
    const EndingCase& c = GetParam();
    ScratchFolder scratch("voice-ending");
    const std::string file = scratch / "sentence.wav";
    // Without espeak-ng or sox this fails the test; it does not skip it.
    ASSERT_TRUE(SpeakIntoned(kHomeToday, c.intonation, c.basePitch, 150, file));
    const std::optional<VoiceTrack> track = VoiceAnalyzer::AnalyzeFile(file);
    ASSERT_TRUE(track.has_value());
    EXPECT_EQ(platform::EndingOf(platform::SpokenPart(*track)), c.expected);
}

// Each direction is said in a low and in a high voice, so an ending judged by absolute pitch
// instead of by its movement would fail a row.
INSTANTIATE_TEST_SUITE_P(
    EspeakSentences, PitchEndingTest,
    ::testing::Values(EndingCase{"RisingInALowVoice", Intonation::Rising, 10, PitchEnding::Rose},
                      EndingCase{"RisingInAHighVoice", Intonation::Rising, 55, PitchEnding::Rose},
                      EndingCase{"FallingInALowVoice", Intonation::Falling, 10, PitchEnding::Fell},
                      EndingCase{"FallingInAHighVoice", Intonation::Falling, 55,
                                 PitchEnding::Fell}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// The base pitches are 45 steps apart, nearly 8 semitones by the figures in IntonedSpeech.h, so
// the bound of 3 on the medians leaves room. The same words at the same speed let the frames be
// compared by index, without an alignment.
TEST(VoiceAnalysisTest, ALowAndAHighVoiceSayingTheSameSentenceGiveTheSameSemitones) {
    ScratchFolder scratch("voice-median");
    ASSERT_TRUE(SpeakIntoned(kHomeToday, Intonation::Rising, 10, 150, scratch / "low.wav"));
    ASSERT_TRUE(SpeakIntoned(kHomeToday, Intonation::Rising, 55, 150, scratch / "high.wav"));
    const std::optional<VoiceTrack> low = VoiceAnalyzer::AnalyzeFile(scratch / "low.wav");
    const std::optional<VoiceTrack> high = VoiceAnalyzer::AnalyzeFile(scratch / "high.wav");
    ASSERT_TRUE(low && high);
    // Several semitones apart in Hz ...
    EXPECT_GT(12.0 * std::log2(high->medianHz / low->medianHz), 3.0);
    // ... but each contour lies about its own median: the voiced frames agree on average.
    double difference = 0.0;
    int both = 0;
    const std::size_t frames = std::min(low->Frames(), high->Frames());
    for (std::size_t i = 0; i < frames; ++i) {
        // A gap holds no pitch to compare, so a frame counts only when both voices are voiced
        // there.
        if (!VoiceTrack::Voiced(low->semitones[i]) || !VoiceTrack::Voiced(high->semitones[i])) {
            continue;
        }
        difference += std::abs(low->semitones[i] - high->semitones[i]);
        ++both;
    }
    // Keeps the division below from a zero count, and the average from resting on a handful of
    // frames.
    ASSERT_GT(both, 50);
    EXPECT_LT(difference / both, 2.0);
}

TEST(VoiceAnalysisTest, UnvoicedStretchesAreGapsNotZeros) {
    ScratchFolder scratch("voice-gaps");
    const std::string file = scratch / "pause.wav";
    // Voiced words around a pause and a hissed "sh".
    ASSERT_EQ(std::system(("espeak-ng -v en-us -m -w '" + file +
                           "' '<speak>mama <break time=\"400ms\"/> shh mama</speak>'")
                              .c_str()),
              0);
    const std::optional<VoiceTrack> track = VoiceAnalyzer::AnalyzeFile(file);
    ASSERT_TRUE(track.has_value());
    // The silence around the speech is cut first, so the gaps counted below lie between voiced
    // stretches and not before or after them.
    const VoiceTrack spoken = platform::SpokenPart(*track);
    const std::size_t voiced = VoicedFrames(spoken);
    EXPECT_GT(voiced, 20u);
    // At least the 400 ms pause is a gap inside the spoken part.
    EXPECT_GT(spoken.Frames() - voiced, 40u);
    // Cutting must shorten pitch and spectrum alike: one entry of each per frame, or the same
    // index would mean different moments.
    ASSERT_EQ(spoken.semitones.size(), spoken.Frames());
    ASSERT_EQ(spoken.spectrum.size(), spoken.Frames());
}

TEST(VoiceAnalysisTest, SilenceHasNoPitchAtAll) {
    ScratchFolder scratch("voice-silence");
    const std::string file = scratch / "silence.wav";
    // With -n sox takes no input file, and trim cuts one second of silence from it, as 16-bit mono
    // at 16 kHz.
    ASSERT_EQ(std::system(("sox -n -r 16000 -b 16 -c 1 '" + file + "' trim 0 1").c_str()), 0);
    const std::optional<VoiceTrack> track = VoiceAnalyzer::AnalyzeFile(file);
    // Silence is still sound: it gives a track of full length with no voiced frame, unlike a file
    // that can't be read.
    ASSERT_TRUE(track.has_value());
    EXPECT_NEAR(track->Seconds(), 1.0, 0.02);
    EXPECT_EQ(VoicedFrames(*track), 0u);
    // With nothing voiced the median is zero, so a ratio of medians, as taken in the test of two
    // voices, needs voiced tracks.
    EXPECT_EQ(track->medianHz, 0.0f);
}

TEST(VoiceAnalysisTest, AFileThatIsNotSoundGivesNoTrack) {
    ScratchFolder scratch("voice-missing");
    EXPECT_FALSE(VoiceAnalyzer::AnalyzeFile(scratch / "nothing-here.wav").has_value());
}

// A shell command of the test's own; its paths hold no quote.
bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// Both recordings are a first and a last part joined by sox, and only the learner's first part is
// slowed. The parts are also analysed alone, because their frame counts tell where the joins lie
// and so give the true alignment to measure against.
TEST(VoiceAlignmentTest, AnAnswerSlowerInItsFirstPartIsAlignedOntoTheModelsTime) {
    ScratchFolder scratch("voice-align");
    const std::string first = scratch / "first.wav";
    const std::string slowFirst = scratch / "slow-first.wav";
    const std::string last = scratch / "last.wav";
    ASSERT_TRUE(Shell("espeak-ng -v en-us -w '" + first + "' 'You are going home'"));
    ASSERT_TRUE(Shell("espeak-ng -v en-us -p 70 -w '" + last + "' 'today'"));
    // The learner says the first part at 0.6 times the model's speed and the last as it does:
    // a straight line from start to end is off by about 15 frames where the parts meet.
    ASSERT_TRUE(Shell("sox '" + first + "' '" + slowFirst + "' tempo -s 0.6"));
    ASSERT_TRUE(Shell("sox '" + first + "' '" + last + "' '" + (scratch / "model.wav") + "'"));
    ASSERT_TRUE(Shell("sox '" + slowFirst + "' '" + last + "' '" + (scratch / "mine.wav") + "'"));
    const std::optional<VoiceTrack> m = VoiceAnalyzer::AnalyzeFile(scratch / "model.wav");
    const std::optional<VoiceTrack> l = VoiceAnalyzer::AnalyzeFile(scratch / "mine.wav");
    const std::optional<VoiceTrack> modelFirst = VoiceAnalyzer::AnalyzeFile(first);
    const std::optional<VoiceTrack> learnerFirst = VoiceAnalyzer::AnalyzeFile(slowFirst);
    ASSERT_TRUE(m && l && modelFirst && learnerFirst);
    // The path has one entry per learner frame, holding the model frame it pairs with. It must
    // start at the first model frame, end at the last and never step back.
    const std::vector<std::size_t> path = platform::AlignFrames(m->spectrum, l->spectrum);
    ASSERT_EQ(path.size(), l->Frames());
    EXPECT_EQ(path.front(), 0u);
    EXPECT_EQ(path.back(), m->Frames() - 1);
    EXPECT_TRUE(std::is_sorted(path.begin(), path.end()));
    // Where each learner frame belongs: stretched in the first part, shifted in the last.
    const double mf = static_cast<double>(modelFirst->Frames());
    const double lf = static_cast<double>(learnerFirst->Frames());
    // If the first part had 60 model frames and 100 learner frames, learner frame 50 would belong
    // to model frame 30, and learner frame 110, ten past the join, to model frame 70.
    auto truth = [&](std::size_t i) {
        const double frame = static_cast<double>(i);
        return frame < lf ? frame * mf / lf : mf + (frame - lf);
    };
    std::size_t near = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Eight frames are about half of what a straight line misses by at the join, so a path
        // that ignores the change of speed is not near there. Up to a tenth of the frames may
        // stray.
        if (std::abs(static_cast<double>(path[i]) - truth(i)) <= 8.0) ++near;
    }
    EXPECT_GT(static_cast<double>(near) / static_cast<double>(path.size()), 0.9);
}

// The two recordings differ in speed, 170 against 110 words per minute, and in direction: the
// model goes 50, 70, 90 and the learner 70, 50, 30. Swapping the two voices anywhere on the way to
// the summary would therefore show.
TEST(ComparedVoicesTest, TheSummarySaysBothLengthsAndBothEndings) {
    ScratchFolder scratch("voice-summary");
    ASSERT_TRUE(SpeakIntoned(kHomeToday, Intonation::Rising, 50, 170, scratch / "model.wav"));
    ASSERT_TRUE(SpeakIntoned(kHomeToday, Intonation::Falling, 30, 110, scratch / "mine.wav"));
    const std::optional<VoiceTrack> model = VoiceAnalyzer::AnalyzeFile(scratch / "model.wav");
    const std::optional<VoiceTrack> mine = VoiceAnalyzer::AnalyzeFile(scratch / "mine.wav");
    ASSERT_TRUE(model && mine);
    const platform::ComparedVoices voices = platform::CompareVoices(*model, *mine);
    EXPECT_GT(voices.learner.Seconds(), voices.model.Seconds());
    const std::string summary = platform::SummaryText(voices);
    char expectedStart[64];
    // The expected lengths come from the compared tracks themselves, so the test doesn't depend on
    // how long espeak-ng makes a sentence.
    std::snprintf(expectedStart, sizeof expectedStart, "Your answer: %.1f s, model %.1f s; ",
                  voices.learner.Seconds(), voices.model.Seconds());
    // Searching backwards from position 0 can only match at the very start, so this checks a
    // prefix.
    EXPECT_EQ(summary.rfind(expectedStart, 0), 0u) << summary;
    EXPECT_NE(summary.find("your pitch fell at the end, the model's rose"), std::string::npos)
        << summary;
}

}  // namespace
}  // namespace drillbook::testing
