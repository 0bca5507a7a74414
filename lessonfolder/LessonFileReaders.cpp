/*
 * Turns the text of a lesson's settings file and Rules script into collections, gathering warnings
 * instead of failing. Both readers strip the byte order mark, then let ForEachLine hand numbered
 * lines to a lambda; CutAtCharacter shortens what is over the limit. The settings reader skips
 * lines it cannot use, while the Rules reader keeps even blank ones, so that positions match line
 * numbers.
 */
#include <drillbook/lessonfolder/LessonFileReaders.h>

#include <map>

namespace drillbook::host {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view StripBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The start of `text`, at most `bytes` long, not cut inside a UTF-8 character.
std::string_view CutAtCharacter(std::string_view text, std::size_t bytes) {
    // Bytes of the form 10xxxxxx continue a character. `bytes` must be less than the text's size,
    // since text[bytes] is read: cutting the bytes 61 C3 A9 at 2 finds A9 there, backs up to C3
    // and keeps only 61.
    const auto continuation = [&](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    while (bytes > 0 && continuation(bytes)) --bytes;
    return text.substr(0, bytes);
}

// Calls `each(lineNumber, line)` for every line, without its line end.
template <typename Each>
void ForEachLine(std::string_view text, Each each) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(++number, line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

SettingsFileContents ReadSettingsText(std::string_view text, std::string_view fileName) {
    SettingsFileContents contents;
    contents.settings = std::make_shared<SettingsCollection>();
    // Holds the line of the latest value seen so far for each key, so it can become keyLines as it
    // is.
    std::map<std::string, int, CaseInsensitiveLess> firstLine;
    auto warn = [&](int line, const std::string& message) {
        contents.warnings.push_back(std::string(fileName) + ":" + std::to_string(line) +
                                    ": warning: " + message);
    };
    ForEachLine(StripBom(text), [&](int number, std::string_view line) {
        const std::string_view content = Trim(line);
        if (content.empty() || content.front() == '#' || content.front() == ';') return;
        const std::size_t equals = content.find('=');
        if (equals == std::string_view::npos) {
            warn(number, "no \"=\" in this line; it is ignored");
            return;
        }
        const std::string_view key = Trim(content.substr(0, equals));
        if (key.empty()) {
            warn(number, "no key before \"=\"; the line is ignored");
            return;
        }
        const auto [it, inserted] = firstLine.emplace(std::string(key), number);
        if (!inserted) {
            warn(number, "key \"" + std::string(key) + "\" repeats line " +
                             std::to_string(it->second) + "; this later value wins");
            it->second = number;
        }
        // A line such as "a=" gets this far and stores an empty value, so the key counts as
        // present and loses any earlier value.
        std::string_view value = Trim(content.substr(equals + 1));
        if (value.size() > kMaxSettingValueBytes) {
            warn(number, "the value of key \"" + std::string(key) + "\" is " +
                             std::to_string(value.size()) + " bytes; only the first " +
                             std::to_string(kMaxSettingValueBytes) + " are kept");
            value = CutAtCharacter(value, kMaxSettingValueBytes);
        }
        contents.settings->Set(key, std::string(value));
    });
    contents.keyLines = std::move(firstLine);
    return contents;
}

RulesCollection ReadRulesText(std::string_view text, std::string_view fileName,
                              std::vector<std::string>& warnings) {
    RulesCollection rules;
    ForEachLine(StripBom(text), [&](int number, std::string_view line) {
        if (line.size() > kMaxRulesLineBytes) {
            warnings.push_back(std::string(fileName) + ":" + std::to_string(number) +
                               ": warning: the line is " + std::to_string(line.size()) +
                               " bytes; only the first " + std::to_string(kMaxRulesLineBytes) +
                               " are kept");
            line = CutAtCharacter(line, kMaxRulesLineBytes);
        }
        rules.emplace_back(line);
    });
    return rules;
}

RulesCollection ReadRulesText(std::string_view text) {
    std::vector<std::string> warnings;
    return ReadRulesText(text, {}, warnings);
}

}  // namespace drillbook::host
