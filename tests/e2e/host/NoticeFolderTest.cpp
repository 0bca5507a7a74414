#include "NoticeFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drillbook::host {
namespace {

std::vector<std::string> Shown(NoticeFolder& folder, const std::vector<std::string>& notices) {
    std::vector<std::string> shown;
    for (const std::string& notice : notices) {
        for (std::string& line : folder.Add(notice)) shown.push_back(std::move(line));
    }
    for (std::string& line : folder.Flush()) shown.push_back(std::move(line));
    return shown;
}

std::string Repeat(int line) {
    return "settings.ini:" + std::to_string(line) + ": warning: key \"k" + std::to_string(line) +
           "\" repeats line 1; this later value wins";
}

TEST(NoticeFolder, ShowsTheFirstOfARunOfLikeNoticesAndCountsTheRest) {
    NoticeFolder folder(2);
    const std::vector<std::string> shown = Shown(
        folder, {Repeat(2), Repeat(3), Repeat(4), Repeat(5), "photo.png: missing", Repeat(9)});
    EXPECT_EQ(shown, (std::vector<std::string>{Repeat(2), Repeat(3), "... and 2 more like it",
                                               "photo.png: missing", Repeat(9)}));
}

TEST(NoticeFolder, KeepsEveryNoticeOfARunNoLongerThanItsLimit) {
    NoticeFolder folder(3);
    EXPECT_EQ(Shown(folder, {Repeat(2), Repeat(3), Repeat(4)}),
              (std::vector<std::string>{Repeat(2), Repeat(3), Repeat(4)}));
}

TEST(NoticeFolder, TellsNoticesApartByWhatIsNeitherANumberNorQuoted) {
    EXPECT_EQ(NoticeFolder::Kind(Repeat(7)), NoticeFolder::Kind(Repeat(123)));
    EXPECT_EQ(NoticeFolder::Kind("a \"x\\\"y\" b"), NoticeFolder::Kind("a \"z\" b"));
    EXPECT_NE(NoticeFolder::Kind("settings.ini:3: warning: no \"=\" in this line"),
              NoticeFolder::Kind(Repeat(3)));
}

}  // namespace
}  // namespace drillbook::host
