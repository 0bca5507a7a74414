/*
 * Counts notices under a key that Kind makes by stripping the parts that vary, and lets the first
 * few of each key through. Add decides at once whether a notice is shown, while Flush reports what
 * was held back and empties the counters, so a batch ends only when Flush is called.
 */
#include "NoticeFolder.h"

#include <algorithm>

namespace drillbook::host {

std::string NoticeFolder::Kind(const std::string& notice) {
    std::string kind;
    bool quoted = false;
    for (std::size_t i = 0; i < notice.size(); ++i) {
        const char c = notice[i];
        if (quoted) {
            if (c == '\\') {
                // Steps over the escaped character, so an escaped quote does not end the quoted
                // text.
                ++i;
            } else if (c == '"') {
                quoted = false;
                kind += c;
            }
        } else if (c == '"') {
            quoted = true;
            kind += c;
        } else if (c >= '0' && c <= '9') {
            if (kind.empty() || kind.back() != '#') kind += '#';
        } else {
            kind += c;
        }
    }
    return kind;
}

std::vector<std::string> NoticeFolder::Add(const std::string& notice) {
    std::string kind = Kind(notice);
    auto found = kinds_.find(kind);
    if (found == kinds_.end()) {
        if (kinds_.size() >= kMaxKinds) {
            ++otherKinds_;
            return {};
        }
        // The map sorts by key text, so the size before insertion is kept as the order of arrival,
        // which Flush sorts by.
        found = kinds_.emplace(std::move(kind), Seen{kinds_.size(), 0, notice}).first;
    }
    if (++found->second.count > shownOfAKind_) return {};
    return {notice};
}

std::vector<std::string> NoticeFolder::Flush() {
    std::vector<const Seen*> folded;
    for (const auto& [kind, seen] : kinds_) {
        if (seen.count > shownOfAKind_) folded.push_back(&seen);
    }
    std::sort(folded.begin(), folded.end(),
              [](const Seen* a, const Seen* b) { return a->order < b->order; });
    std::vector<std::string> lines;
    for (const Seen* seen : folded) {
        lines.push_back("... and " + std::to_string(seen->count - shownOfAKind_) +
                        " more like: " + seen->first);
    }
    if (otherKinds_ > 0) {
        lines.push_back("... and " + std::to_string(otherKinds_) + " more of other kinds");
    }
    kinds_.clear();
    otherKinds_ = 0;
    return lines;
}

}  // namespace drillbook::host
