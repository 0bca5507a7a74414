/*
 * Builds a finding's printed line from its file name, optional line number, severity word and
 * message.
 */
#include "Diagnostic.h"

namespace drillbook::lint {

std::string Diagnostic::ToString() const {
    std::string text = file;
    if (line > 0) text.append(":").append(std::to_string(line));
    text.append(severity == Severity::Error ? ": error: " : ": warning: ");
    return text.append(message);
}

}  // namespace drillbook::lint
