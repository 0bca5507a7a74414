#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "screen/controls/ControlTypes.h"
#include "screen/controls/Picture.h"

namespace drillbook {

struct ChoiceButtonEvents {
    std::function<void()> Click;
};

// What a judged answer's button tells a person who cannot see its colours.
enum class Verdict { None, Right, Wrong };

// A question or answer button: a caption over a picture. Geometry in pixels.
class ChoiceButton {
  public:
    virtual ~ChoiceButton() = default;

    ChoiceButtonEvents events;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Caption() const = 0;
    virtual void SetClickable(bool clickable) = 0;
    virtual bool Clickable() const = 0;
    virtual void SetStartFontColor(Color color) = 0;
    virtual Color StartFontColor() const = 0;
    virtual void SetFontColor(Color color) = 0;
    virtual void SetHiliteColor(Color color) = 0;
    virtual void SetWrongBackColor(Color color) = 0;
    // No picture (nullptr) shows the wrong-answer background colour.
    virtual void SetButtonPicture(const PicturePtr& picture) = 0;
    virtual PicturePtr ButtonPicture() const = 0;
    virtual void SetButtonFontSize(float points) = 0;
    virtual void SetFontName(const std::string& name) = 0;
    virtual std::string FontName() const = 0;
    virtual void SetMouseIcon(const PicturePtr& icon) = 0;
    virtual void SetMousePointer(std::int32_t pointer) = 0;
    // The verdict the button's looks show, for screen readers; a button that only paints
    // its looks ignores it.
    virtual void ShowVerdict(Verdict) {}

    virtual void SetLeft(std::int32_t left) = 0;
    virtual std::int32_t Left() const = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual std::int32_t Top() const = 0;
    virtual void SetWidth(std::int32_t width) = 0;
    virtual std::int32_t Width() const = 0;
    virtual void SetHeight(std::int32_t height) = 0;
    virtual std::int32_t Height() const = 0;

    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    virtual void BringToFront() = 0;
};

}  // namespace drillbook
