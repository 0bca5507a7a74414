#pragma once

#include <string>
#include <vector>

namespace drillbook {

// The Rules script as the host hands it over: one text line per item, in script order.
// Line n of the script is element n - 1.
using RulesCollection = std::vector<std::string>;

}  // namespace drillbook
