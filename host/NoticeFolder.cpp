#include "NoticeFolder.h"

namespace drillbook::host {

std::string NoticeFolder::Kind(const std::string& notice) {
    std::string kind;
    bool quoted = false;
    for (std::size_t i = 0; i < notice.size(); ++i) {
        const char c = notice[i];
        if (quoted) {
            if (c == '\\') {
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
    std::vector<std::string> lines;
    if (kind != kind_) {
        lines = Flush();
        kind_ = std::move(kind);
    }
    if (++inRun_ <= shownOfAKind_) lines.push_back(notice);
    return lines;
}

std::vector<std::string> NoticeFolder::Flush() {
    std::vector<std::string> lines;
    if (inRun_ > shownOfAKind_) {
        lines.push_back("... and " + std::to_string(inRun_ - shownOfAKind_) + " more like it");
    }
    inRun_ = 0;
    kind_.clear();
    return lines;
}

}  // namespace drillbook::host
