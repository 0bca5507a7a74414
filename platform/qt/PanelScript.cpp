/*
 * Reads a line-based script of fields separated by bars into buttons and diagnostics. Run cuts the
 * text into lines, ParseLine picks the entry type by its first field, and ParseButton or
 * ParseLabel checks the rest. A bad line adds one diagnostic and changes no button, and parsing
 * goes on with the next line. Labels find their button through the name index, so a label has to
 * come after the button it belongs to.
 */
#include "platform/qt/PanelScript.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "platform/qt/SafePath.h"

namespace drillbook::platform {
namespace {

// The counts include the keyword: button|name|picture|x|y makes 5, and width, height, state and
// tooltip bring it to 9.
constexpr std::size_t kButtonMinFields = 5;
constexpr std::size_t kButtonMaxFields = 9;

// Dropping '\r' as well lets files with Windows line ends parse the same. The result is a view
// into the caller's text.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Gives at least one field even for an empty line, so fields[0] exists. Empty fields are kept to
// hold their position: "a||b" gives three, and a closing bar adds an empty last one.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = line.find('|', start);
        fields.push_back(
            Trim(line.substr(start, bar == std::string_view::npos ? line.npos : bar - start)));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}

// A whole number of pixels: optional sign and digits, within 16 bits.
std::optional<int> WholeNumber(std::string_view text) {
    // from_chars takes a minus sign but not a plus sign, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be used up: "12px" stops at the 'p' and is refused, not read as 12.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < -32768 || value > 32767) return std::nullopt;
    return value;
}

// Good for one Run, which moves the finished script out.
class Parser {
  public:
    PanelScript Run(std::string_view text) {
        // Skips a UTF-8 byte order mark, which would otherwise become part of the first keyword.
        if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        int number = 0;
        std::size_t start = 0;
        // Text that ends in a newline gives one more, empty line, which ParseLine ignores. After
        // the last line, start is size + 1 and the loop ends.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ++number;
            ParseLine(number, Trim(text.substr(start, end - start)));
            start = end + 1;
        }
        return std::move(script_);
    }

  private:
    void ParseLine(int line, std::string_view text) {
        if (text.empty() || text.front() == '#') return;
        const std::vector<std::string_view> fields = SplitFields(text);
        if (EqualsAsciiNoCase(fields[0], "button")) {
            ParseButton(line, fields);
        } else if (EqualsAsciiNoCase(fields[0], "label")) {
            ParseLabel(line, fields);
        } else {
            Error(line,
                  "unknown entry '" + std::string(fields[0]) + "' (expected 'button' or 'label')");
        }
    }

    void ParseButton(int line, const std::vector<std::string_view>& f) {
        if (f.size() < kButtonMinFields) {
            Error(line, "a button needs a name, a picture, x and y");
            return;
        }
        if (f.size() > kButtonMaxFields) {
            Error(line, "too many fields for a button");
            return;
        }
        // Six fields means that the line stops right after the width.
        if (f.size() == 6) {
            Error(line, "a width needs a height");
            return;
        }
        PanelScriptButton b;
        b.line = line;
        b.name = f[1];
        if (b.name.empty()) {
            Error(line, "the button name is empty");
            return;
        }
        b.picture = PortableName(f[2]);
        // Stops at the first bad number, so a line with both x and y wrong gets a single
        // diagnostic.
        if (!Number(line, "x", f[3], b.x) || !Number(line, "y", f[4], b.y)) return;
        if (f.size() >= 7) {
            if (!Number(line, "width", f[5], b.width) || !Number(line, "height", f[6], b.height)) {
                return;
            }
            if (b.width < 0 || b.height < 0) {
                Error(line, "width and height must not be negative");
                return;
            }
        }
        if (f.size() >= 8) {
            // An empty state means 0, so a tooltip can be given without one:
            // button|a|p|1|2|10|10||tip. Width and height have no such default and must be written
            // as 0.
            const std::optional<int> state = f[7].empty() ? 0 : WholeNumber(f[7]);
            if (!state || (*state != 0 && *state != 1 && *state != 3)) {
                Error(line, "state must be 0, 1 or 3: '" + std::string(f[7]) + "'");
                return;
            }
            b.state = static_cast<std::int16_t>(*state);
        }
        if (f.size() == 9) b.tooltip = f[8];
        // The size before the push is the index that the new button will get. For a repeated name
        // the stored index stays as it is, and the new button replaces the old one whole,
        // including a label set earlier.
        const auto [same, added] = indexByName_.try_emplace(b.name, script_.buttons.size());
        if (added) {
            script_.buttons.push_back(std::move(b));
        } else {
            script_.buttons[same->second] = std::move(b);
        }
    }

    void ParseLabel(int line, const std::vector<std::string_view>& f) {
        // The text cannot contain a bar, since that would make a fourth field.
        if (f.size() != 3) {
            Error(line, "a label needs a button name and a text");
            return;
        }
        const auto button = indexByName_.find(std::string(f[1]));
        if (button == indexByName_.end()) {
            Error(line, "label for unknown button '" + std::string(f[1]) + "'");
            return;
        }
        script_.buttons[button->second].label = f[2];
    }

    bool Number(int line, const char* what, std::string_view text, int& out) {
        const std::optional<int> value = WholeNumber(text);
        if (!value) {
            Error(line, std::string(what) + " is not a whole number of pixels: '" +
                            std::string(text) + "'");
            return false;
        }
        out = *value;
        return true;
    }

    void Error(int line, std::string message) {
        script_.diagnostics.push_back({line, std::move(message)});
    }

    PanelScript script_;
    // Where each named button stands in the script, so a long script builds in linear time.
    std::unordered_map<std::string, std::size_t> indexByName_;
};

}  // namespace

PanelScript ParsePanelScript(std::string_view text) { return Parser().Run(text); }

std::string FormatDiagnostic(std::string_view file, const PanelScriptDiagnostic& diagnostic) {
    return std::string(file) + ":" + std::to_string(diagnostic.line) +
           ": error: " + diagnostic.message;
}

}  // namespace drillbook::platform
