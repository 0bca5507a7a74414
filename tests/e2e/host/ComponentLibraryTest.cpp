/*
 * Checks where the host looks for the component library and what it reports when none can be
 * loaded. The first test examines only the list of candidate paths; the second passes its own list
 * to the constructor, which tries to load at once and throws on failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <drillbook/DrillbookVersion.h>

#include "ComponentLibrary.h"

namespace drillbook::host {
namespace {

TEST(ComponentLibrary, LooksForTheComponentByItsSonameOnly) {
    const std::vector<std::string> candidates = ComponentLibrary::DefaultCandidates("/opt/x/bin");
    ASSERT_FALSE(candidates.empty());
    // The folder passed in comes first, so a component beside the program wins over one installed
    // elsewhere.
    EXPECT_EQ(candidates.front(), std::string("/opt/x/bin/") + DRILLBOOK_COMPONENT_SONAME);
    // The unversioned libdrillbook.so belongs to the SDK, which a learner need not have.
    for (const std::string& candidate : candidates) {
        const std::string soname = DRILLBOOK_COMPONENT_SONAME;
        EXPECT_EQ(candidate.compare(candidate.size() - soname.size(), soname.size(), soname), 0)
            << candidate;
    }
    // Last, the dynamic loader's own search.
    EXPECT_EQ(candidates.back(), DRILLBOOK_COMPONENT_SONAME);
}

TEST(ComponentLibrary, AFailedLoadNamesEveryPathTriedAndWhy) {
    const std::vector<std::string> candidates = {"/nonexistent/one/libdrillbook.so.0",
                                                 "/nonexistent/two/libdrillbook.so.0"};
    try {
        // Reaching FAIL means that the constructor returned; an exception of another type also
        // fails the test.
        ComponentLibrary library(candidates);
        FAIL() << "loaded " << library.Path();
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        for (const std::string& candidate : candidates) {
            // The colon ties a reason to each path.
            EXPECT_NE(message.find(candidate + ": "), std::string::npos) << message;
        }
        EXPECT_NE(message.find("No such file"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace drillbook::host
