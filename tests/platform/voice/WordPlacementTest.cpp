// The learner's words carried onto the model's time: through the frames the alignment pairs,
// from the recording's time less the silence cut before the spoken part, and for a screen
// reader where each word starts.
#include "platform/voice/WordPlacement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drillbook::platform {
namespace {

// A learner who takes twice the model's time: learner frame i is model frame i / 2. The
// recording had 30 frames of silence before the spoken part's 100.
ComparedVoices TwiceAsSlow() {
    ComparedVoices voices;
    voices.learnerStart = 30;
    for (std::size_t i = 0; i < 100; ++i) voices.learnerToModel.push_back(i / 2);
    voices.model.loudnessDb.assign(50, 0.0f);
    return voices;
}

struct PlacementRow {
    const char* name;
    SpokenWord word;  // seconds of the recording
    bool placed;
    std::size_t first;  // model frames
    std::size_t last;
};

void PrintTo(const PlacementRow& row, std::ostream* out) { *out << row.name; }

class WordPlacementTest : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(WordPlacementTest, AWordIsCarriedOntoTheModelFramesSaidAtTheSamePoint) {
    const PlacementRow& row = GetParam();
    const std::vector<PlacedWord> placed = PlaceWords(TwiceAsSlow(), {row.word});
    ASSERT_EQ(placed.size(), row.placed ? 1u : 0u);
    if (!row.placed) return;
    EXPECT_EQ(placed[0].word, row.word.word);
    EXPECT_EQ(placed[0].first, row.first);
    EXPECT_EQ(placed[0].last, row.last);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WordPlacementTest,
    ::testing::Values(
        // Recording frames 40 to 59 are learner frames 10 to 29.
        PlacementRow{"InsideTheSpokenPart", {"ticket", 0.40, 0.60}, true, 5, 14},
        PlacementRow{"StartingInTheSilenceBefore", {"at", 0.10, 0.50}, true, 0, 9},
        PlacementRow{"EndingAfterTheSpokenPart", {"office", 1.20, 1.60}, true, 45, 49},
        PlacementRow{"WhollyInTheSilenceBefore", {"um", 0.05, 0.25}, false, 0, 0},
        PlacementRow{"WhollyAfterTheSpokenPart", {"please", 1.35, 1.50}, false, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordPlacementTextTest, AScreenReaderHearsEachWordWhereItStartsOnTheModelsTime) {
    const std::vector<PlacedWord> words{{"at", 0, 9}, {"the", 12, 20}, {"office", 45, 80}};
    EXPECT_EQ(WordsText(words),
              "words on the model's time: 'at' 0.0 s, 'the' 0.1 s, "
              "'office' 0.5 s");
}

}  // namespace
}  // namespace drillbook::platform
