/*
 * Runs a table of language names through WhisperLanguage::Code and compares each answer with the
 * code expected, std::nullopt standing for text that must give none.
 */
#include "platform/recognizer/WhisperLanguage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace drillbook::platform {
namespace {

TEST(WhisperLanguage, CodesNamesAndCodesWithARegionGiveTheLanguagesCode) {
    // Case, outer spaces and the region's separator make no difference: " en_US " gives "en". A
    // separator needs exactly one region after it, so "fr-" and "fr-fr-fr" give nothing.
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"en-us", "en"},
        {"English", "en"},
        {"American English", "en"},
        {" en_US ", "en"},
        {"British English", "en"},
        {"fr", "fr"},
        {"fr-FR", "fr"},
        {"French", "fr"},
        {"de", "de"},
        {"GERMAN", "de"},
        {"es", "es"},
        {"pt_BR", "pt"},
        {"haw", "haw"},
        {"", std::nullopt},
        {"f", std::nullopt},
        {"../fr", std::nullopt},
        {"fr/../de", std::nullopt},
        {"klingon", std::nullopt},
        {"fr-", std::nullopt},
        {"fr-fr-fr", std::nullopt},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(WhisperLanguage::Code(name), code) << name;
}

}  // namespace
}  // namespace drillbook::platform
