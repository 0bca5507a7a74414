#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillbook::lint {

// Edit distance (insertions, deletions, substitutions) with ASCII letters folded.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The candidate closest to `key`, when it is close enough to be a likely misspelling: at most
// a third of the key's length away (and at least 2 edits are always allowed).
std::optional<std::string> NearestKey(std::string_view key,
                                      const std::vector<std::string>& candidates);

}  // namespace drillbook::lint
