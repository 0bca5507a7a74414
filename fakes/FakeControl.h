#pragma once

#include <cstdint>

#include "fakes/FakeBase.h"
#include "screen/controls/ControlLayout.h"

namespace drillbook::fakes {

// A test double of a control `Interface` with the four geometry properties that the controls
// share, starting at the layout it is created with (pixels or twips, as the control uses).
template <typename Interface>
class FakeControl : public Interface, public FakeBase {
  public:
    FakeControl(CallLog& log, const ControlLayout& layout)
        : FakeBase(log, layout.name),
          left(layout.left),
          top(layout.top),
          width(layout.width),
          height(layout.height) {}

    void SetLeft(std::int32_t value) override { Store("Left", left, value); }
    std::int32_t Left() const override { return Read("Left", left); }
    void SetTop(std::int32_t value) override { Store("Top", top, value); }
    std::int32_t Top() const override { return Read("Top", top); }
    void SetWidth(std::int32_t value) override { Store("Width", width, value); }
    std::int32_t Width() const override { return Read("Width", width); }
    void SetHeight(std::int32_t value) override { Store("Height", height, value); }
    std::int32_t Height() const override { return Read("Height", height); }

    std::int32_t left, top, width, height;
};

}  // namespace drillbook::fakes
