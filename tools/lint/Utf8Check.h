#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Diagnostic.h"

namespace drillbook::lint {

// One warning for each line of `text` that is not UTF-8, naming its first bad byte: the tool
// shows such bytes (a Latin-1 "é", say) as the replacement character.
std::vector<Diagnostic> CheckUtf8(std::string_view text, const std::string& fileName);

}  // namespace drillbook::lint
