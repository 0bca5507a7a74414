/*
 * Answers questions about the ordered list of recorded calls and gives objects readable names for
 * its entries. Positions are plain indexes into that list, so a mark taken earlier selects what
 * was added later, as long as the log is not cleared in between.
 */
#include "fakes/CallLog.h"

#include <algorithm>

namespace drillbook::fakes {

std::vector<std::string> CallLog::Since(std::size_t mark) const {
    // A mark can lie past the end once the log has been cleared, and the iterator range below
    // would then be invalid.
    if (mark >= entries_.size()) return {};
    return {entries_.begin() + static_cast<std::ptrdiff_t>(mark), entries_.end()};
}

std::size_t CallLog::Count(std::string_view entry) const {
    return static_cast<std::size_t>(std::count(entries_.begin(), entries_.end(), entry));
}

std::optional<std::size_t> CallLog::Find(std::string_view entry, std::size_t from) const {
    for (std::size_t i = from; i < entries_.size(); ++i) {
        if (entries_[i] == entry) return i;
    }
    return std::nullopt;
}

std::vector<std::string> CallLog::StartingWith(std::string_view prefix, std::size_t from) const {
    std::vector<std::string> found;
    for (std::size_t i = from; i < entries_.size(); ++i) {
        if (entries_[i].starts_with(prefix)) found.push_back(entries_[i]);
    }
    return found;
}

std::string CallLog::NameOf(const void* object) const {
    if (object == nullptr) return "none";
    auto it = names_.find(object);
    if (it != names_.end()) return it->second;
    // The name is stored, so later mentions of the same address repeat it. Clear() leaves names
    // and counter alone, so numbering continues.
    std::string name = "#" + std::to_string(++unnamed_);
    names_.emplace(object, name);
    return name;
}

std::string CallLog::Dump(std::size_t from) const {
    std::string text;
    for (std::size_t i = from; i < entries_.size(); ++i) {
        text += "  [" + std::to_string(i) + "] " + entries_[i] + "\n";
    }
    return text;
}

}  // namespace drillbook::fakes
