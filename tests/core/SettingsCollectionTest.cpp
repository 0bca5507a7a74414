/*
 * Checks that a settings collection ignores letter case in its keys, so a second Set overwrites
 * instead of adding, and that an unknown key gives an empty optional.
 */
#include "tool/SettingsCollection.h"

#include <gtest/gtest.h>

namespace drillbook {
namespace {

TEST(SettingsCollection, KeysMatchInAnyLetterCaseAndALaterValueReplacesTheEarlier) {
    SettingsCollection settings;
    settings.Set("width", "640");
    EXPECT_EQ(settings.Item("WIDTH"), "640");
    settings.Set("Width", "800");
    EXPECT_EQ(settings.Count(), 1u);
    EXPECT_EQ(settings.Item("width"), "800");
    EXPECT_FALSE(settings.Item("height").has_value());
}

}  // namespace
}  // namespace drillbook
