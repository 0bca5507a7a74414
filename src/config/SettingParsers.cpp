/*
 * Turns raw setting texts into colours, font numbers, lists and expanded strings, and shuffles
 * index lists. The functions share no state, but they treat bad input differently: ParseRgb
 * catches what ParseRgbOrThrow throws and gives 0, FontIndex falls back to 1, and SplitList lets
 * its overflow error reach the caller.
 */
#include "config/SettingParsers.h"

#include <array>
#include <cstddef>
#include <exception>

#include "config/Conversions.h"
#include "support/Errors.h"
#include "support/Utf8.h"

namespace drillbook {
namespace {

// Only A to Z change, independent of the locale, so the bytes of multi-byte UTF-8 characters pass
// through unaltered.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

// Whether `text` starts with `lowerWord`, ASCII letters compared in any case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerWord) {
    // The word itself is not converted, so it must be passed in lower case.
    if (text.size() < lowerWord.size()) return false;
    for (std::size_t i = 0; i < lowerWord.size(); ++i) {
        if (LowerAscii(text[i]) != lowerWord[i]) return false;
    }
    return true;
}

// Trims the space character only, as list items and colour components are trimmed.
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// One colour component: its leading number, rounded into 16 bits, then limited to 255.
// A negative component fails.
Color RgbComponent(std::string_view text) {
    // Trailing text and blanks are tolerated: "12abc" gives 12 and an empty text 0. A value of 300
    // is limited to 255, but 40000 does not fit 16 bits and throws before the limit applies.
    const std::int16_t value = RoundToInt16(LeadingNumber(text));
    if (value < 0) throw ConversionError("Invalid colour component");
    return value > 255 ? 255u : static_cast<Color>(value);
}

Color ParseRgbOrThrow(std::string_view text) {
    // The wrapper is cut off by position, four characters in front and one behind, which needs at
    // least five: "rgb(1,2,3)" leaves "1,2,3".
    if (CodePointCount(text) < 5) throw ConversionError("Colour text too short");
    const std::string inner = DropCodePoints(text, 4, 1);
    std::array<Color, 3> components{0, 0, 0};
    std::size_t index = 0;
    std::string_view rest = inner;
    for (;;) {
        // Reached with index 3 after a third comma, so "1,2,3,4" fails here.
        if (index >= components.size()) throw ConversionError("Too many colour components");
        const std::size_t comma = rest.find(',');
        if (comma == std::string_view::npos) {
            // Only an empty tail fails, as in "1,2,"; an empty part between commas reads as 0.
            // Fewer than three components are accepted, the others staying 0: "rgb(10)" gives 10,
            // 0, 0.
            if (rest.empty()) throw ConversionError("Missing colour component");
            components[index] = RgbComponent(TrimSpaces(rest));
            break;
        }
        components[index] = RgbComponent(TrimSpaces(rest.substr(0, comma)));
        rest = rest.substr(comma + 1);
        ++index;
    }
    // Red is the lowest byte: rgb(255,128,0) gives 255 + 32768 = 33023.
    return components[0] + 256u * components[1] + 65536u * components[2];
}

}  // namespace

std::string GetSetting(const SettingsCollection& settings, std::string_view key) {
    return settings.Item(key).value_or(std::string());
}

std::int16_t FontIndex(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kFonts = {
        "arial",  "courier",       "courier new",     "fixedsys",    "marlett",
        "modern", "ms sans serif", "ms serif",        "small fonts", "symbol",
        "system", "terminal",      "times new roman", "wingdings"};
    const std::string lower = LowerAscii(name);
    for (std::size_t i = 0; i < kFonts.size(); ++i) {
        // The position in the table is the font number: "courier new" stands third and gives 3.
        // Inserting or reordering names would change the numbers.
        if (lower == kFonts[i]) return static_cast<std::int16_t>(i + 1);
    }
    return 1;
}

Color ParseRgb(std::string_view text) {
    try {
        return ParseRgbOrThrow(text);
    } catch (const std::exception&) {
        return 0;
    }
}

std::int16_t SplitList(std::string_view text, std::vector<std::string>& list) {
    if (text.empty()) return 0;
    std::int16_t count = 0;
    const auto append = [&](std::string_view part) {
        if (count == INT16_MAX) throw ConversionError("Overflow");
        // The old contents are dropped when the first part arrives, not before.
        if (count == 0) list.clear();
        list.emplace_back(TrimSpaces(part));
        ++count;
    };
    std::string_view rest = text;
    for (std::size_t comma = rest.find(','); comma != std::string_view::npos;
         comma = rest.find(',')) {
        append(rest.substr(0, comma));
        rest = TrimSpaces(rest.substr(comma + 1));
    }
    // An empty tail is not a part, but an empty middle is: "a,b," gives two parts, and "a, ,b"
    // gives "a", "" and "b".
    if (!rest.empty()) append(rest);
    return count;
}

void ShuffleIndices(std::vector<std::int16_t>& indices, RandomGenerator& generator) {
    // Without this return, size() - 1 would wrap around for an empty vector.
    if (indices.empty()) return;
    // Draws come from this copy while the results overwrite indices. For {1, 2, 3} and a first
    // draw of r = 2, the result starts with 3 and the copy becomes {1, 1, 2}, so positions 1 and 2
    // hold the undrawn 1 and 2.
    std::vector<std::int16_t> work = indices;
    const std::size_t hi = indices.size() - 1;
    for (std::size_t i = 0; i <= hi; ++i) {
        // r uniform in i..hi, the same draw as floor(u * (hi - i + 1) + i) for u in [0, 1).
        const auto r = static_cast<std::size_t>(generator.Between(i, hi));
        indices[i] = work[r];
        // Close the gap: work[i + 1..hi] are then the undrawn elements in their order.
        for (std::size_t j = r; j > i; --j) work[j] = work[j - 1];
    }
}

std::string ExpandNewlines(std::string_view text) {
    static constexpr std::string_view kMarker = "+nl+";
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A match skips the whole marker and the inserted line break is not scanned again:
        // "a+NL+b" becomes a, CR, LF, b.
        if (StartsWithIgnoringCase(text.substr(i), kMarker)) {
            result += "\r\n";
            i += kMarker.size();
        } else {
            result.push_back(text[i++]);
        }
    }
    return result;
}

}  // namespace drillbook
