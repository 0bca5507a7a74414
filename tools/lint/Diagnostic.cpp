#include "Diagnostic.h"

namespace drillbook::lint {

std::string Diagnostic::ToString() const {
    std::string text = file;
    if (line > 0) text.append(":").append(std::to_string(line));
    text.append(severity == Severity::Error ? ": error: " : ": warning: ");
    return text.append(message);
}

Diagnostic FromReaderWarning(const std::string& text, const std::string& fileName) {
    const std::string marker = ": warning: ";
    const std::size_t at = text.find(marker);
    const std::size_t colon = text.rfind(':', at == std::string::npos ? 0 : at - 1);
    int line = 0;
    if (at != std::string::npos && colon != std::string::npos && colon < at) {
        line = std::stoi(text.substr(colon + 1, at - colon - 1));
    }
    const std::string message = at == std::string::npos ? text : text.substr(at + marker.size());
    return {fileName, line, Severity::Warning, message};
}

}  // namespace drillbook::lint
