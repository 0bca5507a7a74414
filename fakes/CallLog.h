#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillbook::fakes {

// One ordered record of every call that the test doubles receive, shared by all of them, so
// that a test can check the order of calls across controls and the manager.
//
// Entry forms: "rosBackground.SetButtonState(btnSet1,1)" (a method with arguments),
// "System.ProcessPendingMessages" (a method without arguments), "Form.Enabled=false" (a
// property write), "SR>RecognitionResult(1,yes)" (an event that a test raised). Property
// reads are not recorded.
class CallLog {
  public:
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }
    void Clear() { entries_.clear(); }

    const std::vector<std::string>& Entries() const { return entries_; }
    // The position after the last entry; Since(mark) then gives what came later.
    std::size_t Mark() const { return entries_.size(); }
    std::vector<std::string> Since(std::size_t mark) const;

    bool Contains(std::string_view entry) const { return Find(entry).has_value(); }
    std::size_t Count(std::string_view entry) const;
    // Position of the first entry equal to `entry` at or after `from`.
    std::optional<std::size_t> Find(std::string_view entry, std::size_t from = 0) const;
    // The entries that start with `prefix`, in order ("SR." gives every recogniser call).
    std::vector<std::string> StartingWith(std::string_view prefix, std::size_t from = 0) const;

    // Names an object (a picture, a window or cursor handle) for the entries that mention it.
    void Name(const void* object, std::string name) { names_[object] = std::move(name); }
    // "none" for a null object; an unnamed object gets "#1", "#2", ... on first mention.
    std::string NameOf(const void* object) const;

    // Every entry, one per line, for failure messages.
    std::string Dump(std::size_t from = 0) const;

  private:
    std::vector<std::string> entries_;
    mutable std::map<const void*, std::string> names_;
    mutable int unnamed_ = 0;
};

}  // namespace drillbook::fakes
