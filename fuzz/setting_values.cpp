// The conversions that settings values go through: numbers of 16 and 32 bits, reals, yes/no,
// leading numbers, colours, comma lists, line-break markers and font names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "config/Conversions.h"
#include "config/SettingParsers.h"
#include "support/Errors.h"

using namespace drillbook;

namespace {

// Gives nullopt when the conversion throws ConversionError, so refused text is an ordinary
// outcome. An exception of another type passes through and ends the run as a failure.
template <typename Convert>
auto Try(Convert convert) -> std::optional<decltype(convert())> {
    try {
        return convert();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// Finds "+nl+" in either letter case: "a+Nl+b" matches at i = 1.
bool ContainsMarker(std::string_view text) {
    // Written as i + 4 because size() - 4 would wrap round to a huge number for texts under four
    // characters.
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (text[i] == '+' && lower(text[i + 1]) == 'n' && lower(text[i + 2]) == 'l' &&
            text[i + 3] == '+') {
            return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto whole16 = Try([&] { return WholeNumber16(text); });
    const auto whole32 = Try([&] { return WholeNumber32(text); });
    // Outside hexadecimal patterns, 16 bits read the same number as 32 bits.
    if (whole16 && text.find('&') == std::string_view::npos) {
        // A text that 16 bits accept and 32 bits refuse fails here too; testing whole32 first
        // keeps an empty optional from being read.
        fuzz::Check(whole32 && *whole32 == *whole16, "a 16-bit number reads the same in 32 bits");
    }
    Try([&] { return RealNumber(text); });
    Try([&] { return YesNo(text); });
    Try([&] { return LeadingNumber(text); });

    // Called without Try, like ExpandNewlines and FontIndex below: these three have to take any
    // bytes without throwing.
    fuzz::Check(ParseRgb(text) <= 0xFFFFFFu, "a colour has three 8-bit components");

    std::vector<std::string> list{"kept"};
    const auto count = Try([&] { return SplitList(text, list); });
    if (count) {
        fuzz::Check((*count == 0) == text.empty(), "only an empty text gives no parts");
        // The size is compared only when there are parts, so for an empty text the list may still
        // hold "kept".
        if (*count > 0) {
            fuzz::Check(list.size() == static_cast<std::size_t>(*count), "the count is the parts");
        }
        for (const std::string& part : list) {
            // The empty test comes first, since front() and back() are undefined on an empty
            // string.
            fuzz::Check(part.empty() || (part.front() != ' ' && part.back() != ' '),
                        "list parts are trimmed");
        }
    }

    fuzz::Check(!ContainsMarker(ExpandNewlines(text)), "every line-break marker is replaced");

    const std::int16_t font = FontIndex(text);
    fuzz::Check(font >= 1 && font <= 14, "a font number lies in the table");
    return 0;
}
