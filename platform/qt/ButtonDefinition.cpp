/*
 * Splits the text of a button definition at its commas and checks each field, throwing Failure
 * with the whole definition quoted if one is malformed. Parsing works from both ends, since the
 * picture name in the middle may itself contain commas.
 */
#include "platform/qt/ButtonDefinition.h"

#include <charconv>

#include "platform/qt/SafePath.h"
#include "support/Errors.h"

namespace drillbook::platform {
namespace {

constexpr std::string_view kPictureButton = "109";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

int Coordinate(std::string_view text, std::string_view definition) {
    text = Trim(text);
    // from_chars accepts a minus sign but no plus, so one leading plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the number to reach the end of the text rejects "12px". Overflow of int is
    // reported in ec, and the range that remains is that of a signed 16-bit value.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < -32768 ||
        value > 32767) {
        throw Failure("bad position in button definition '" + std::string(definition) + "'");
    }
    return value;
}

}  // namespace

ButtonDefinition ParseButtonDefinition(std::string_view text) {
    // The picture sits between the first comma and the last two, so it may hold commas.
    const std::size_t first = text.find(',');
    const std::size_t last = text.rfind(',');
    // With the last comma at position 0, last - 1 would wrap round and search the whole text
    // again.
    const std::size_t middle = last == std::string_view::npos || last == 0
                                   ? std::string_view::npos
                                   : text.rfind(',', last - 1);
    // Three separate commas are needed: in "109,a,5" the first is also the middle one, so it is
    // refused.
    if (first == std::string_view::npos || middle == std::string_view::npos || middle <= first) {
        throw Failure("button definition must be 109,picture,x,y: '" + std::string(text) + "'");
    }
    if (Trim(text.substr(0, first)) != kPictureButton) {
        throw Failure("unknown button definition '" + std::string(text) + "'");
    }
    ButtonDefinition d;
    // For "109,a,b.png,10,20" the commas used are at 3, 11 and 14, which gives the picture
    // "a,b.png", x 10 and y 20.
    d.picture = PortableName(Trim(text.substr(first + 1, middle - first - 1)));
    d.x = Coordinate(text.substr(middle + 1, last - middle - 1), text);
    d.y = Coordinate(text.substr(last + 1), text);
    return d;
}

}  // namespace drillbook::platform
