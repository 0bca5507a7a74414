#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "screen/controls/ControlTypes.h"
#include "support/RandomGenerator.h"
#include "tool/SettingsCollection.h"

namespace drillbook {

// The value stored under `key` (any letter case); empty text when there is none.
std::string GetSetting(const SettingsCollection& settings, std::string_view key);

// The font number 1 to 14 of a font name; 1 for a name not in the table.
std::int16_t FontIndex(std::string_view name);

// A colour from a text of the form rgb(r,g,b); black (0) for anything malformed.
Color ParseRgb(std::string_view text);

// Splits a comma list into trimmed parts. An empty text gives 0 and leaves `list` alone;
// otherwise `list` holds exactly the parts and their count is returned.
std::int16_t SplitList(std::string_view text, std::vector<std::string>& list);

// Permutes `indices` uniformly at random, drawing from `generator`.
void ShuffleIndices(std::vector<std::int16_t>& indices, RandomGenerator& generator);

// Replaces every "+NL+" (any letter case) with a carriage return and a line feed.
std::string ExpandNewlines(std::string_view text);

}  // namespace drillbook
