/*
 * Abstract interface through which the form writes and shows short texts on the background panel.
 * ControlFactory::CreateLabel hands out the implementation, and start-up sets the prompt's caption
 * before making it visible.
 */
#pragma once

#include <cstdint>
#include <string>

#include "screen/controls/ControlTypes.h"

namespace drillbook {

// A text label on the background panel (the prompt, the question number). Geometry in twips.
class Label {
  public:
    // Virtual because the factory returns a std::unique_ptr<Label>, which deletes the
    // implementation through this base.
    virtual ~Label() = default;

    virtual void SetLeft(std::int32_t left) = 0;
    virtual std::int32_t Left() const = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual std::int32_t Top() const = 0;
    virtual void SetWidth(std::int32_t width) = 0;
    virtual std::int32_t Width() const = 0;
    virtual void SetHeight(std::int32_t height) = 0;
    virtual std::int32_t Height() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetFontName(const std::string& name) = 0;
    // Size is in points, unlike the geometry.
    virtual void SetFontSize(float points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    virtual void SetFontItalic(bool italic) = 0;
    // Pure green is 256 * 255 = 65280.
    virtual void SetForeColor(Color color) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
};

}  // namespace drillbook
