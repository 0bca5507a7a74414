/*
 * Checks a colour text against the strict form and, at the first failure, returns the reason
 * joined to the colour the tool would use instead. ColourProblem tests the wrapper, then the
 * number of parts, then each part, and the later steps rely on the earlier ones. The colour in the
 * message comes from ParseRgb on the unchanged text.
 */
#include "ColourText.h"

#include <cctype>
#include <vector>

#include "config/SettingParsers.h"

namespace drillbook::lint {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool IsWholeNumber(std::string_view text) {
    // At most nine digits keep std::stol in ColourProblem within range even where long has 32
    // bits. An empty part, as in rgb(1,,3), fails here too.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The colour the tool reads from the text, written back as rgb(r,g,b).
std::string AsRead(std::string_view text) {
    const Color colour = ParseRgb(text);
    // Red sits in the lowest byte: 0x0000FF is written rgb(255,0,0).
    return "rgb(" + std::to_string(colour & 0xFF) + "," + std::to_string((colour >> 8) & 0xFF) +
           "," + std::to_string((colour >> 16) & 0xFF) + ")";
}

}  // namespace

std::optional<std::string> ColourProblem(std::string_view text) {
    const auto read = [&](const std::string& why) {
        return why + "; the tool reads it as " + AsRead(text);
    };
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!lower.starts_with("rgb(") || !lower.ends_with(")")) {
        return read("is not written rgb(r,g,b)");
    }
    std::vector<std::string_view> parts;
    // The wrapper check ensures at least the five characters of rgb(), so the subtraction cannot
    // wrap; rgb(1,2,3) has ten and leaves the five of 1,2,3.
    std::string_view rest = text.substr(4, text.size() - 5);
    for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos;) {
        parts.push_back(Trimmed(rest.substr(0, comma)));
        rest.remove_prefix(comma + 1);
    }
    parts.push_back(Trimmed(rest));
    if (parts.size() != 3) {
        return read("has " + std::to_string(parts.size()) + " parts, not the three r, g, b");
    }
    for (std::string_view part : parts) {
        if (!IsWholeNumber(part)) {
            return read("has a part \"" + std::string(part) +
                        "\" that is not a whole number from 0 to 255");
        }
        if (std::stol(std::string(part)) > 255) {
            return read("has a part above 255 (" + std::string(part) + ")");
        }
    }
    return std::nullopt;
}

}  // namespace drillbook::lint
