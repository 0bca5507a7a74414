#include "Diagnostic.h"

namespace drillbook::lint {

std::string Diagnostic::ToString() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    text += severity == Severity::Error ? ": error: " : ": warning: ";
    return text + message;
}

}  // namespace drillbook::lint
