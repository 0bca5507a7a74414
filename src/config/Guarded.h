#pragma once

#include <exception>
#include <string>

namespace drillbook {

// Runs one statement of a configuration block. A failure skips the statement without a
// report and the value being processed counts as empty from then on.
template <typename Statement>
void Guarded(std::string& value, Statement&& statement) {
    try {
        statement();
    } catch (const std::exception&) {
        value.clear();
    }
}

}  // namespace drillbook
