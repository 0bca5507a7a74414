#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillbook::maker {

// The phones of the recogniser's English model (the CMU phone set of the en-us dictionary)
// for a word's IPA pronunciation as espeak-ng writes it: stress and length marks are dropped,
// diphthongs and affricates become one phone. Nothing when a symbol has no English phone.
std::optional<std::vector<std::string>> ToModelPhones(std::string_view ipa);

}  // namespace drillbook::maker
