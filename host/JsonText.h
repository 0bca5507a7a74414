#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace drillbook::host {

// A text as a JSON string literal, written by Qt's JSON writer. Bytes that are not UTF-8 (a
// lesson may hold any) become U+FFFD, so the literal is always valid JSON.
std::string JsonQuote(std::string_view text);

// Reads the JSON string literal that starts at text[pos] (a double quote). On success returns
// the decoded UTF-8 text and sets `end` to the index just past the closing quote; nullopt for a
// literal that is not valid JSON (unterminated, a bad escape, a raw control character, a lone
// surrogate).
std::optional<std::string> JsonUnquote(std::string_view text, std::size_t pos, std::size_t& end);

}  // namespace drillbook::host
