/*
 * Writes findings as text, and turns the warning lines of the host's readers back into findings.
 */
#include "Diagnostic.h"

#include <charconv>
#include <utility>

namespace drillbook::lint {

std::string Diagnostic::ToString() const {
    std::string text;
    AppendTo(text);
    return text;
}

void Diagnostic::AppendTo(std::string& text) const {
    text.append(file);
    if (line > 0) {
        // Sixteen characters hold any 32-bit line number, so the conversion cannot run out of
        // room.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
        text.append(1, ':').append(digits, end);
    }
    text.append(severity == Severity::Error ? ": error: " : ": warning: ");
    text.append(message);
}

Diagnostic FromReaderWarning(std::string text, const std::string& fileName) {
    const std::string marker = ": warning: ";
    const std::size_t at = text.find(marker);
    // Searches back from the marker: in "rules.txt:12: warning: x" it stands at 12 and the colon
    // at 9, leaving "12". Without a marker the line stays 0 and the whole text is the message.
    const std::size_t colon = text.rfind(':', at == std::string::npos ? 0 : at - 1);
    int line = 0;
    if (at != std::string::npos && colon != std::string::npos && colon < at) {
        line = std::stoi(text.substr(colon + 1, at - colon - 1));
    }
    // The message is what follows the marker, kept in the text's own storage.
    if (at != std::string::npos) text.erase(0, at + marker.size());
    return {fileName, line, Severity::Warning, std::move(text)};
}

}  // namespace drillbook::lint
