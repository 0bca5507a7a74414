#include "Utf8Check.h"

#include <cstdio>

namespace drillbook::lint {
namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

std::vector<BadByte> NonUtf8Bytes(std::string_view text) {
    std::vector<BadByte> found;
    int line = 1;
    std::size_t lineStart = 0;
    bool reported = false;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\n') {
            ++line;
            lineStart = ++at;
            reported = false;
            continue;
        }
        // Most text is ASCII: a byte below 0x80 is a whole character.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = SequenceLength(text.substr(at));
        if (length > 0) {
            at += length;
            continue;
        }
        if (!reported) {
            found.push_back({line, at - lineStart + 1, static_cast<unsigned char>(text[at])});
            reported = true;
        }
        ++at;
    }
    return found;
}

std::string Describe(const BadByte& bad) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", bad.value);
    return std::string("byte ") + hex + " (byte " + std::to_string(bad.column) +
           " of the line) is not UTF-8";
}

std::vector<Diagnostic> CheckUtf8(std::string_view text, const std::string& fileName) {
    std::vector<Diagnostic> found;
    for (const BadByte& bad : NonUtf8Bytes(text)) {
        found.push_back(
            {fileName, bad.line, Severity::Warning,
             Describe(bad) + ": the tool shows it as \"\xEF\xBF\xBD\"; save the file as UTF-8"});
    }
    return found;
}

}  // namespace drillbook::lint
