#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/controls/ChoiceButton.h"
#include "support/Errors.h"

namespace drillbook {

// The answer buttons: a control array with a count and indexed access.
class ChoiceButtonArray {
  public:
    void Add(std::unique_ptr<ChoiceButton> button) { buttons_.push_back(std::move(button)); }
    void Clear() { buttons_.clear(); }

    std::int16_t Count() const { return static_cast<std::int16_t>(buttons_.size()); }

    // An index outside the array fails with SubscriptError.
    ChoiceButton& operator()(int index) const {
        if (index < 0 || index >= static_cast<int>(buttons_.size())) throw SubscriptError();
        return *buttons_[static_cast<std::size_t>(index)];
    }

  private:
    std::vector<std::unique_ptr<ChoiceButton>> buttons_;
};

}  // namespace drillbook
