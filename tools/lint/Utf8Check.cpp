#include "Utf8Check.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace drillbook::lint {
namespace {

// The length of the valid UTF-8 sequence at the start of `text`, or 0.
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Reads the first byte unchecked, so the text must not be empty; the loop in NonUtf8Bytes
    // ensures that.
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
    // The size test comes first, so a sequence cut off by the end of the text yields 0 and is not
    // read past its end.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// The place of the first byte from `at` on that is not ASCII, or the text's size. Text is
// mostly ASCII: eight bytes are looked at a time.
std::size_t NextNonAscii(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        if ((word & kHighBits) != 0) break;
    }
    while (at < text.size() && static_cast<unsigned char>(text[at]) < 0x80) ++at;
    return at;
}

}  // namespace

std::vector<BadByte> NonUtf8Bytes(std::string_view text) {
    std::vector<BadByte> found;
    int line = 1;
    std::size_t lineStart = 0;
    bool reported = false;
    for (std::size_t at = 0; at < text.size();) {
        // A run of ASCII is whole characters: only its line ends count.
        if (const std::size_t next = NextNonAscii(text, at); next > at) {
            const std::string_view run = text.substr(at, next - at);
            if (const auto ends = std::count(run.begin(), run.end(), '\n'); ends > 0) {
                line += static_cast<int>(ends);
                lineStart = at + run.rfind('\n') + 1;
                reported = false;
            }
            at = next;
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
