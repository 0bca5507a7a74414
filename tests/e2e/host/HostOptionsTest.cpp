// The host's command line: the seed that makes a run repeatable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"

namespace drillbook::host {
namespace {

TEST(HostOptions, TakesASeedAsAWholeNumberAndRefusesAnythingElse) {
    const ParsedOptions seeded =
        ParseHostOptions({"drillbook-host", "--seed", "18446744073709551615", "lesson"});
    ASSERT_TRUE(seeded.options) << seeded.message;
    EXPECT_EQ(seeded.options->seed, 18446744073709551615u);
    const ParsedOptions unseeded = ParseHostOptions({"drillbook-host", "lesson"});
    ASSERT_TRUE(unseeded.options);
    EXPECT_FALSE(unseeded.options->seed);

    for (const std::string bad : {"", "-1", "x", "12x", " 7", "18446744073709551616", "0x10"}) {
        const ParsedOptions parsed = ParseHostOptions({"drillbook-host", "--seed", bad, "lesson"});
        EXPECT_FALSE(parsed.options) << '"' << bad << '"';
        EXPECT_EQ(parsed.exitCode, 2) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace drillbook::host
