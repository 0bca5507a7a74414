#pragma once

#include <string>

namespace drillbook::maker {

// `text` (UTF-8) with every character that shows as nothing, or not at all, written as its
// code point in angle brackets: controls (a NUL, a line break), format characters (a zero-width
// space), and blanks other than the plain space. A message that quotes the input then shows
// what is really there: "hint\u200b" is shown as "hint<U+200B>".
std::string VisibleText(const std::string& text);

}  // namespace drillbook::maker
