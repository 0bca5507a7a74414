#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace drillbook::host {

// Folds notices that differ only in their numbers and quoted names ("settings.ini:7: warning:
// key \"a\" repeats line 3"), so that a hostile lesson of a million repeated keys does not bury
// the log: of each kind, the first few of a batch are shown, and when the batch ends one line
// "... and N more like: <the first of them>" stands for the rest. Notices of a kind need not
// come one after another: a file whose lines give two kinds of warning in turn folds as well.
class NoticeFolder {
  public:
    explicit NoticeFolder(std::size_t shownOfAKind = 10) : shownOfAKind_(shownOfAKind) {}

    // The lines to show now for `notice`: it, or nothing when it is folded.
    std::vector<std::string> Add(const std::string& notice);
    // The summaries of the kinds folded in this batch, in the order their first notices came;
    // the next notice starts a new batch.
    std::vector<std::string> Flush();

    // The notice with every number and every quoted text blanked out: what a kind shares.
    static std::string Kind(const std::string& notice);

    // The kinds one batch tells apart; notices of further kinds are folded into one count.
    static constexpr std::size_t kMaxKinds = 1000;

  private:
    struct Seen {
        std::size_t order = 0;
        std::size_t count = 0;
        std::string first;
    };

    std::size_t shownOfAKind_;
    std::map<std::string, Seen> kinds_;
    std::size_t otherKinds_ = 0;
};

}  // namespace drillbook::host
