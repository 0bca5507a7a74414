#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "DriverCommand.h"

namespace drillbook::host {

// Why a line is not a command; the driver answers it with "error <message>".
struct DriverParseError {
    std::string message;
};

// Reads one line of the driver's input. Words are separated by blanks; a text argument is a
// JSON string in double quotes, or a bare word when it has no blanks. A blank line or one whose
// first non-blank character is '#' is Kind::Nothing.
std::variant<DriverCommand, DriverParseError> ParseDriverCommand(std::string_view line);

}  // namespace drillbook::host
