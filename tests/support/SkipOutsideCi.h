#pragma once

// Skips that CI does not count as passes. A test that cannot check what it claims on this
// machine (no WebM plug-in, a file system that cannot make a folder unwritable, strace unable
// to trace) skips; under CI=true, where CI arranges these, it fails instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace drillbook::ci {

// Whether this run is CI's (CI=true).
inline bool Running() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace drillbook::ci

// Ends the test as skipped for `reason`, or as failed under CI=true.
#define DRILLBOOK_SKIP_OUTSIDE_CI(reason)                                                       \
    return GTEST_MESSAGE_(::drillbook::ci::Running()                                            \
                              ? "CI arranges what this test needs, so it may not skip there"    \
                              : "Skipped",                                                      \
                          ::drillbook::ci::Running() ? ::testing::TestPartResult::kFatalFailure \
                                                     : ::testing::TestPartResult::kSkip)        \
           << (reason)
