#pragma once

#include <stdexcept>
#include <string>

namespace drillbook {

// A failing operation: a control, a platform service, a conversion or the manager.
// The description is what error traps report.
class Failure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// An index outside its list. Kept apart because the background panel's trap answers it
// with its own message box.
class SubscriptError : public Failure {
  public:
    SubscriptError() : Failure("Invalid subscript.") {}
};

// Text that does not convert to the value asked for, or a value out of its range.
class ConversionError : public Failure {
  public:
    using Failure::Failure;
};

}  // namespace drillbook
