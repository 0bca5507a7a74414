#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace drillbook {

// Where a control starts: its name and its designed geometry in twips (relative to the
// window's client area, or to the background panel for the controls that lie on it).
struct ControlLayout {
    ControlLayout() = default;
    ControlLayout(std::string name, std::int32_t left, std::int32_t top, std::int32_t width,
                  std::int32_t height, bool visible = true)
        : name(std::move(name)),
          left(left),
          top(top),
          width(width),
          height(height),
          visible(visible) {}
    ControlLayout WithFont(std::string fontName, float fontSize, bool fontBold) const {
        ControlLayout copy = *this;
        copy.fontName = std::move(fontName);
        copy.fontSize = fontSize;
        copy.fontBold = fontBold;
        return copy;
    }

    std::string name;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool visible = true;
    // Designed font of a label; empty name = the toolkit's default.
    std::string fontName;
    float fontSize = 0.0f;
    bool fontBold = false;
};

struct TimerLayout {
    std::string name;
    std::int32_t interval = 0;
    bool enabled = false;
};

}  // namespace drillbook
