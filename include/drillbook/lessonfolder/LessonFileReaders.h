#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <drillbook/tool/RulesCollection.h>
#include <drillbook/tool/SettingsCollection.h>

namespace drillbook::host {

struct SettingsFileContents {
    std::shared_ptr<SettingsCollection> settings;
    // "<file>:<line>: warning: <message>", one per problem, in line order.
    std::vector<std::string> warnings;
    // The line of each key's value (the later one of a repeated key), for diagnostics.
    std::map<std::string, int, CaseInsensitiveLess> keyLines;
};

// The longest value kept: no setting needs more, and a huge one would cost time and memory
// wherever it is shown.
inline constexpr std::size_t kMaxSettingValueBytes = 16 * 1024;

// Reads a lesson's settings file: one key=value a line, the key and the value trimmed of
// blanks, the value being everything after the first "=". Blank lines and lines whose first
// non-blank character is '#' or ';' are ignored. A repeated key (in any letter case) takes the
// later value and is warned about, as is a line without "=" or with an empty key. A UTF-8 byte
// order mark and CRLF line ends are accepted. A value longer than kMaxSettingValueBytes is cut
// there, with a warning. `fileName` names the file in the warnings.
SettingsFileContents ReadSettingsText(std::string_view text, std::string_view fileName);

// The longest line of a Rules script kept: a question's or an answer's caption needs far less,
// and a huge one would cost time and memory wherever it is shown.
inline constexpr std::size_t kMaxRulesLineBytes = 16 * 1024;

// Reads a lesson's Rules script: one item per line, in order, with a UTF-8 byte order mark and
// the CR of CRLF line ends removed. A final line end does not start another item. A line longer
// than kMaxRulesLineBytes is cut there, with a warning in `warnings` ("<file>:<line>: warning:
// <message>"); `fileName` names the file in them.
RulesCollection ReadRulesText(std::string_view text, std::string_view fileName,
                              std::vector<std::string>& warnings);
// The same, without the warnings.
RulesCollection ReadRulesText(std::string_view text);

}  // namespace drillbook::host
