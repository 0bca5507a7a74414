#pragma once

#include <optional>
#include <string>

namespace drillbook::platform {

// The files of a PocketSphinx acoustic model, checked before the engine reads them: the engine
// trusts the counts in a file's head, so that a file cut short makes it read past the end, and
// a file of the wrong kind or an empty one makes it end the process. Checked are the binary
// model definition (mdef: its counts against its size), the model's parameter files in the
// engine's "s3" form (means, variances, transition_matrices, mixture_weights: header, byte
// order and the counts against the size) and the feature parameters (feat.params: one
// "-name value" a line). The numbers themselves are not checked.
class AcousticModelFiles {
  public:
    // What is wrong with the model in `folder` (such as "means is cut short"); nothing when
    // its files are whole.
    static std::optional<std::string> Problem(const std::string& folder);
};

}  // namespace drillbook::platform
