#include "LessonPaths.h"

#include <algorithm>
#include <system_error>

#include "JsonText.h"

namespace drillbook::host {

std::optional<std::filesystem::path> ResolveInsideFolder(const std::filesystem::path& folder,
                                                         std::string_view relative) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::canonical(folder, ec);
    if (ec || relative.empty()) return std::nullopt;
    const std::filesystem::path target =
        std::filesystem::canonical(base / std::filesystem::path(relative), ec);
    if (ec) return std::nullopt;
    // Inside means: every component of the folder starts the target, and something follows.
    const auto [baseEnd, targetAt] =
        std::mismatch(base.begin(), base.end(), target.begin(), target.end());
    if (baseEnd != base.end() || targetAt == target.end()) return std::nullopt;
    return target;
}

std::string RelativizeTraceLine(std::string_view line, std::string_view folder) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] != '"') {
            out += line[i++];
            continue;
        }
        std::size_t end = 0;
        const auto text = JsonUnquote(line, i, end);
        if (!text) {
            out.append(line.substr(i));
            break;
        }
        if (!folder.empty() && text->size() > folder.size() &&
            text->compare(0, folder.size(), folder) == 0) {
            out += JsonQuote(std::string_view(*text).substr(folder.size()));
        } else {
            out.append(line.substr(i, end - i));
        }
        i = end;
    }
    return out;
}

}  // namespace drillbook::host
