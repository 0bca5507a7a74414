#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"

namespace drillbook::lint {

// A byte that is not part of a UTF-8 sequence: its line and its place in the line (both from
// 1) and its value.
struct BadByte {
    int line = 0;
    std::size_t column = 0;
    unsigned char value = 0;
};

// The first bad byte of each line of `text` that is not UTF-8.
std::vector<BadByte> NonUtf8Bytes(std::string_view text);

// "byte 0xE9 (byte 4 of the line) is not UTF-8".
std::string Describe(const BadByte& bad);

// One warning for each line of `text` that is not UTF-8, naming its first bad byte: the tool
// shows such bytes (a Latin-1 "é", say) as the replacement character.
std::vector<Diagnostic> CheckUtf8(std::string_view text, const std::string& fileName);

}  // namespace drillbook::lint
