#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace drillbook::host {

// Folds a run of notices that differ only in their numbers and quoted names ("settings.ini:7:
// warning: key \"a\" repeats line 3") into the first few of them and one line "... and N more
// like it", so that a hostile lesson of a million repeated keys does not bury the log.
class NoticeFolder {
  public:
    explicit NoticeFolder(std::size_t shownOfAKind = 10) : shownOfAKind_(shownOfAKind) {}

    // The lines to show now for `notice`: it, or nothing when it is folded, after the summary
    // of the run it ends.
    std::vector<std::string> Add(const std::string& notice);
    // The summary of the run in progress, if some of it was folded; the next notice starts a
    // new run.
    std::vector<std::string> Flush();

    // The notice with every number and every quoted text blanked out: what a run shares.
    static std::string Kind(const std::string& notice);

  private:
    std::size_t shownOfAKind_;
    std::string kind_;
    std::size_t inRun_ = 0;
};

}  // namespace drillbook::host
