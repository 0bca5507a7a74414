#pragma once

#include <cstdint>

#include "screen/controls/ControlTypes.h"
#include "screen/controls/Picture.h"

namespace drillbook {

// The exercise window. Outer geometry in twips; its client area is addressed in pixels.
class FormWindow {
  public:
    virtual ~FormWindow() = default;

    virtual float Left() const = 0;
    virtual void SetLeft(float twips) = 0;
    virtual float Top() const = 0;
    virtual void SetTop(float twips) = 0;
    virtual float Width() const = 0;
    virtual void SetWidth(float twips) = 0;
    virtual float Height() const = 0;
    virtual void SetHeight(float twips) = 0;
    // Moves and sizes the window in one step.
    virtual void Move(float left, float top, float width, float height) = 0;

    virtual void SetBackColor(Color color) = 0;
    virtual void SetPicture(const PicturePtr& picture) = 0;
    virtual PicturePtr GetPicture() const = 0;
    virtual void SetMouseIcon(const PicturePtr& icon) = 0;
    virtual PicturePtr MouseIcon() const = 0;
    // A disabled window ignores mouse and keyboard input.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;

    virtual WindowHandle Handle() const = 0;
    virtual std::uint32_t Style() const = 0;
    virtual void SetStyle(std::uint32_t style) = 0;
    virtual std::uint32_t ExStyle() const = 0;
    virtual void SetExStyle(std::uint32_t exStyle) = 0;
};

}  // namespace drillbook
