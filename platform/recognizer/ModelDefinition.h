#pragma once

#include <optional>
#include <set>
#include <string>

namespace drillbook::platform {

// The phone set of an acoustic model, read from the head of its model definition ("mdef", in
// the engine's binary or text form) without loading the model.
class ModelDefinition {
  public:
    // The base phones that words may use: every context-independent phone but silence ("SIL")
    // and the fillers ("+NSN+"). Nothing when `acousticModel`/mdef cannot be read.
    static std::optional<std::set<std::string>> WordPhones(const std::string& acousticModel);
};

}  // namespace drillbook::platform
