#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drillbook::lint {

// What is wrong with a colour written for the tool, which reads only rgb(r,g,b) with three
// whole numbers from 0 to 255 as written: anything else it draws black or clamps. Nothing
// when the text is such a colour.
std::optional<std::string> ColourProblem(std::string_view text);

}  // namespace drillbook::lint
