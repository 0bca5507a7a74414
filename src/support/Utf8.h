#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drillbook {

// Character-counting operations on UTF-8 text. A character starts at every byte that is not a
// continuation byte (10xxxxxx), so a valid sequence is never split and a stray byte counts as
// one character of its own.

std::size_t CodePointCount(std::string_view text);

// `text` without its first `front` and last `back` characters. Throws Failure when the text
// has fewer than front + back characters.
std::string DropCodePoints(std::string_view text, std::size_t front, std::size_t back);

// `text` without its first and last character: a text of two characters gives empty text,
// one of fewer throws Failure.
std::string DropFirstAndLast(std::string_view text);

}  // namespace drillbook
