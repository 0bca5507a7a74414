#include "Diagnostic.h"

#include <utility>

namespace drillbook::lint {

std::string Diagnostic::ToString() const {
    std::string text = file;
    if (line > 0) text.append(":").append(std::to_string(line));
    text.append(severity == Severity::Error ? ": error: " : ": warning: ");
    return text.append(message);
}

Diagnostic FromReaderWarning(std::string text, const std::string& fileName) {
    const std::string marker = ": warning: ";
    const std::size_t at = text.find(marker);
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
