#pragma once

#include <string>
#include <string_view>

namespace drillbook::platform {

// A button added one by one: "109,<picture>,<x>,<y>". The picture lies in the panel's base
// folder; the button is as large as its picture.
struct ButtonDefinition {
    std::string picture;
    int x = 0;
    int y = 0;
};

// Throws Failure when the text is not a definition of this form.
ButtonDefinition ParseButtonDefinition(std::string_view text);

}  // namespace drillbook::platform
