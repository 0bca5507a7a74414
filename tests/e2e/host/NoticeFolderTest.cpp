/*
 * Exercises a NoticeFolder, which lets the first few notices of a kind through and only counts the
 * rest. Add returns the lines to show at once, and Flush ends the batch by returning the summaries
 * and starting the counts anew. Two notices are of one kind when they differ only in numbers or
 * quoted text, and the helpers here build notices that are alike or distinct by that rule. The
 * number of kinds told apart is bounded by kMaxKinds.
 */
#include "NoticeFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drillbook::host {
namespace {

// Plays one whole batch: the lines from each Add in order, then those from Flush. Flush must come
// last, or notices after it would belong to the next batch.
std::vector<std::string> Shown(NoticeFolder& folder, const std::vector<std::string>& notices) {
    std::vector<std::string> shown;
    for (const std::string& notice : notices) {
        for (std::string& line : folder.Add(notice)) shown.push_back(std::move(line));
    }
    for (std::string& line : folder.Flush()) shown.push_back(std::move(line));
    return shown;
}

// The line number and the quoted key change with `line`, the rest does not, so all results are of
// one kind.
std::string Repeat(int line) {
    return "settings.ini:" + std::to_string(line) + ": warning: key \"k" + std::to_string(line) +
           "\" repeats line 1; this later value wins";
}

std::string NoEquals(int line) {
    return "settings.ini:" + std::to_string(line) +
           ": warning: no \"=\" in this line; it is ignored";
}

// A notice of a kind of its own for every `n`: its text other than numbers differs.
std::string OfKind(std::size_t n) {
    // Writes n in base 26 with letters, lowest digit first: 0 gives "a", 26 gives "ab", 27 gives
    // "bb". Digits would not do, as notices that differ only in numbers are folded together.
    std::string name;
    do {
        name += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n > 0);
    return "a notice of kind " + name;
}

TEST(NoticeFolder, ShowsTheFirstOfLikeNoticesAndCountsTheRestWhenTheBatchEnds) {
    NoticeFolder folder(2);
    const std::vector<std::string> shown = Shown(
        folder, {Repeat(2), Repeat(3), Repeat(4), Repeat(5), "photo.png: missing", Repeat(9)});
    EXPECT_EQ(shown, (std::vector<std::string>{Repeat(2), Repeat(3), "photo.png: missing",
                                               "... and 3 more like: " + Repeat(2)}));
}

TEST(NoticeFolder, FoldsLikeNoticesThatComeInTurnWithOthers) {
    NoticeFolder folder(2);
    std::vector<std::string> notices;
    for (int line = 1; line <= 1000; ++line) {
        notices.push_back(NoEquals(2 * line));
        notices.push_back(Repeat(2 * line + 1));
    }
    // Each kind comes 1000 times and shows 2, which leaves 998. The summaries follow the order in
    // which the kinds first appeared.
    EXPECT_EQ(Shown(folder, notices),
              (std::vector<std::string>{NoEquals(2), Repeat(3), NoEquals(4), Repeat(5),
                                        "... and 998 more like: " + NoEquals(2),
                                        "... and 998 more like: " + Repeat(3)}));
}

TEST(NoticeFolder, StartsAfreshAfterEachBatch) {
    NoticeFolder folder(1);
    EXPECT_EQ(Shown(folder, {Repeat(2), Repeat(3)}),
              (std::vector<std::string>{Repeat(2), "... and 1 more like: " + Repeat(2)}));
    // Shown although the limit of 1 was used up before: the Flush inside the first call cleared
    // the count.
    EXPECT_EQ(Shown(folder, {Repeat(4)}), (std::vector<std::string>{Repeat(4)}));
}

TEST(NoticeFolder, CountsNoticesOfKindsBeyondThoseItTellsApartTogether) {
    NoticeFolder folder(1);
    std::vector<std::string> notices;
    // Each kind comes once, so none has a remainder of its own to report. The first kMaxKinds are
    // shown and the 5 beyond them share one closing line, which makes kMaxKinds + 1 lines.
    for (std::size_t n = 0; n < NoticeFolder::kMaxKinds + 5; ++n) notices.push_back(OfKind(n));
    const std::vector<std::string> shown = Shown(folder, notices);
    ASSERT_EQ(shown.size(), NoticeFolder::kMaxKinds + 1);
    EXPECT_EQ(shown.front(), OfKind(0));
    EXPECT_EQ(shown[NoticeFolder::kMaxKinds - 1], OfKind(NoticeFolder::kMaxKinds - 1));
    EXPECT_EQ(shown.back(), "... and 5 more of other kinds");
}

TEST(NoticeFolder, KeepsEveryNoticeOfARunNoLongerThanItsLimit) {
    NoticeFolder folder(3);
    // Three notices at a limit of 3 leave nothing to count, so no summary with a zero is added.
    EXPECT_EQ(Shown(folder, {Repeat(2), Repeat(3), Repeat(4)}),
              (std::vector<std::string>{Repeat(2), Repeat(3), Repeat(4)}));
}

TEST(NoticeFolder, TellsNoticesApartByWhatIsNeitherANumberNorQuoted) {
    EXPECT_EQ(NoticeFolder::Kind(Repeat(7)), NoticeFolder::Kind(Repeat(123)));
    // The escaped quote does not end the quoted part; if it did, the y would be left over and the
    // kinds would differ.
    EXPECT_EQ(NoticeFolder::Kind("a \"x\\\"y\" b"), NoticeFolder::Kind("a \"z\" b"));
    EXPECT_NE(NoticeFolder::Kind("settings.ini:3: warning: no \"=\" in this line"),
              NoticeFolder::Kind(Repeat(3)));
}

}  // namespace
}  // namespace drillbook::host
