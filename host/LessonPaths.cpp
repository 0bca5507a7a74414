/*
 * Walks a trace line once, copying plain characters as they come and handing each quoted string to
 * JsonUnquote, then writes that string back shortened or exactly as it stood.
 */
#include "LessonPaths.h"

#include "JsonText.h"

namespace drillbook::host {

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
        // The string must be longer than the folder, so one equal to the folder itself stays whole
        // instead of becoming empty.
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
