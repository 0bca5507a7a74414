/*
 * Checks how a verdict is reached on what a speaker said: the index of the matching phrase in a
 * list, or nothing. Each row of the table becomes a Scores object that goes through Judge together
 * with the phrases and a threshold. The plain tests below the table pin down what those rows rest
 * on: the margin a threshold stands for, the text form in which transcripts and phrases compare,
 * and the answer when scores and phrases don't belong together.
 */
#include "platform/recognizer/WhisperVerdict.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace drillbook::platform {
namespace {

// Expected results are indexes into this list, so its order matters to the rows. The last phrase
// has a capital and an exclamation mark, so " good morning" only matches it if the phrase is
// normalised as well as the transcript.
const std::vector<std::string> kPhrases{"nine of clubs", "ten of hearts", "Good morning!"};

struct VerdictCase {
    const char* name;
    // Log probabilities, one for each entry of kPhrases in the same order; the one nearest zero is
    // the best.
    std::vector<double> phraseScores;
    const char* transcript;
    double transcriptLogProb;
    double noSpeech;
    std::int32_t threshold;
    // A plain 0 in a row is the first phrase, "nine of clubs", not an empty result; a rejection is
    // written std::nullopt.
    std::optional<std::size_t> expected;
};

class WhisperVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(WhisperVerdictTest, JudgesFromTheModelsOwnEvidence) {
    const VerdictCase& row = GetParam();
    WhisperModel::Scores scores;
    scores.phrases = row.phraseScores;
    // Judge gets as many token counts as scores. The counts are the same in each row, so the rows
    // differ only in scores, transcript, speech evidence and threshold.
    scores.phraseTokens.assign(row.phraseScores.size(), 3);
    scores.transcript = row.transcript;
    scores.transcriptLogProb = row.transcriptLogProb;
    scores.transcriptTokens = 4;
    scores.noSpeech = row.noSpeech;
    EXPECT_EQ(WhisperVerdict::Judge(scores, kPhrases, row.threshold), row.expected);
}

// Threshold 2 gives a margin of 3.0. A best phrase at -3.5 is 2.5 below the transcript's -1.0 and
// is taken. At -9 the gap is 8, inside three margins (9), and the lead over -20 is 11, so it is
// still a clear choice; at -11 the gap of 10 is too wide. With the runner-up at -16.5 the lead is
// 7.5, short of eight, and the phrase is rejected.
INSTANTIATE_TEST_SUITE_P(
    Cases, WhisperVerdictTest,
    ::testing::Values(
        VerdictCase{"TranscriptThatIsAPhraseButForCaseAndPunctuation",
                    {-9, -20, -30},
                    " Nine of clubs.",
                    -1.0,
                    0.1,
                    2,
                    0},
        VerdictCase{"TranscriptOfAPhraseWinsOverABetterScoredOne",
                    {-2, -20, -4},
                    " good morning",
                    -1.5,
                    0.1,
                    6,
                    2},
        VerdictCase{"BestPhraseWithinTheMarginOfTheTranscript",
                    {-3.5, -20, -30},
                    " Nine o clubs",
                    -1.0,
                    0.1,
                    2,
                    0},
        VerdictCase{"ClearChoiceAmongThePhrasesWithinThreeMargins",
                    {-9, -20, -30},
                    " Nine of gloves.",
                    -1.0,
                    0.1,
                    2,
                    0},
        VerdictCase{"ClearChoiceBeyondThreeMarginsIsRejected",
                    {-11, -20, -30},
                    " Eight of clubs.",
                    -1.0,
                    0.1,
                    2,
                    std::nullopt},
        VerdictCase{"ClearChoiceNeedsALeadOfEightNats",
                    {-9, -16.5, -30},
                    " Nine of gloves.",
                    -1.0,
                    0.1,
                    2,
                    std::nullopt},
        VerdictCase{"HigherThresholdNarrowsTheClearChoiceToo",
                    {-9, -20, -30},
                    " Nine of gloves.",
                    -1.0,
                    0.1,
                    4,
                    std::nullopt},
        VerdictCase{"BestPhraseBeyondTheMarginIsANearMiss",
                    {-9, -12, -30},
                    " Eight of clubs.",
                    -1.0,
                    0.1,
                    2,
                    std::nullopt},
        VerdictCase{"HigherThresholdRejectsWhatTheDefaultTakes",
                    {-3.5, -20, -30},
                    " Nine o clubs",
                    -1.0,
                    0.1,
                    6,
                    std::nullopt},
        VerdictCase{"LowerThresholdTakesWhatTheDefaultRejects",
                    {-5.0, -20, -30},
                    " Nine o clubs",
                    -1.0,
                    0.1,
                    0,
                    0},
        VerdictCase{"OtherSpeechFarBelowItsTranscript",
                    {-25, -35, -40},
                    " The cat is sleeping on the sofa.",
                    -2.0,
                    0.05,
                    2,
                    std::nullopt},
        VerdictCase{
            "NoSpeechWithAnUnsureTranscript", {-6, -20, -30}, " you", -9.0, 0.8, 2, std::nullopt},
        VerdictCase{"LikelyNoSpeechButASureTranscriptOfAPhrase",
                    {-2, -20, -30},
                    " Nine of clubs.",
                    -1.0,
                    0.8,
                    2,
                    0},
        VerdictCase{"EmptyTranscriptIsNoPhrase", {-30, -30, -30}, "", -0.5, 0.1, 2, std::nullopt}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

// Thresholds outside 0 to 6 count as the nearer end: -5 gives the margin of 0, and 99 that of 6,
// which is zero.
TEST(WhisperVerdictMargin, GrowsAsTheThresholdFallsAndStaysWithinItsRange) {
    EXPECT_DOUBLE_EQ(WhisperVerdict::Margin(2), 3.0);
    EXPECT_GT(WhisperVerdict::Margin(0), WhisperVerdict::Margin(2));
    EXPECT_DOUBLE_EQ(WhisperVerdict::Margin(6), 0.0);
    EXPECT_DOUBLE_EQ(WhisperVerdict::Margin(-5), WhisperVerdict::Margin(0));
    EXPECT_DOUBLE_EQ(WhisperVerdict::Margin(99), WhisperVerdict::Margin(6));
}

// A dropped character separates words instead of joining them: "L'été" becomes "l été". Runs of
// spaces and punctuation shrink to one space, with none left at either end, and digits stay.
TEST(WhisperVerdictNormalised, KeepsLettersOfEveryLanguageAndDropsTheRest) {
    EXPECT_EQ(WhisperVerdict::Normalised(" Good  Morning!"), "good morning");
    EXPECT_EQ(WhisperVerdict::Normalised("¿Dónde está?"), "dónde está");
    EXPECT_EQ(WhisperVerdict::Normalised("L'été, 2024."), "l été 2024");
    EXPECT_EQ(WhisperVerdict::Normalised("..."), "");
}

TEST(WhisperVerdictPhrases, NoneOrScoresOfAnotherListAreNoVerdict) {
    WhisperModel::Scores scores;
    scores.transcript = " nine of clubs";
    EXPECT_EQ(WhisperVerdict::Judge(scores, {}, 2), std::nullopt);
    // One score for three phrases: the transcript alone would match the first phrase, yet the
    // differing lengths must rule out a verdict.
    scores.phrases = {-1.0};
    EXPECT_EQ(WhisperVerdict::Judge(scores, kPhrases, 2), std::nullopt);
}

}  // namespace
}  // namespace drillbook::platform
