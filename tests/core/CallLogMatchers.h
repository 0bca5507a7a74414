#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/CallLog.h"

// GoogleTest assertions on the test doubles' call log. Kept apart from the log itself so that
// the doubles do not depend on GoogleTest (the lesson checker runs on them as inert controls).
namespace drillbook::fakes {

// Succeeds when `expected` occurs in the log in this order, from `from` on, other entries
// allowed in between.
::testing::AssertionResult HasInOrder(const CallLog& log, const std::vector<std::string>& expected,
                                      std::size_t from = 0);

}  // namespace drillbook::fakes
