/*
 * Looks for each expected entry from just behind the previous match and reports the first one not
 * found.
 */
#include "CallLogMatchers.h"

namespace drillbook::fakes {

::testing::AssertionResult HasInOrder(const CallLog& log, const std::vector<std::string>& expected,
                                      std::size_t from) {
    std::size_t at = from;
    for (const std::string& entry : expected) {
        auto found = log.Find(entry, at);
        if (!found) {
            return ::testing::AssertionFailure()
                   << "\"" << entry << "\" not found in order from entry " << at
                   << "; the log from " << from << ":\n"
                   << log.Dump(from);
        }
        // Stepping past the match makes a repeated entry need a second occurrence in the log.
        at = *found + 1;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace drillbook::fakes
