#pragma once

#include <cstdio>
#include <cstdlib>

namespace drillbook::fuzz {

// Stops the run when a property of a parser's result does not hold. Aborting makes libFuzzer
// keep the input, and makes the corpus replay fail, in builds with and without assertions.
inline void Check(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", property);
    std::abort();
}

}  // namespace drillbook::fuzz
