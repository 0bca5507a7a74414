#pragma once

#include <cstddef>
#include <vector>

namespace drillbook::platform {

// Dynamic time warping of two voices on their spectral shape: for each frame of `learner`, the
// frame of `model` said at the same point of the phrase. Each frame is a vector of cepstral
// coefficients; the first (the frame's energy) is left out and each voice's mean is taken off,
// so that loudness and the microphone's colour do not decide the path. Empty when either voice
// has no frames.
std::vector<std::size_t> AlignFrames(const std::vector<std::vector<float>>& model,
                                     const std::vector<std::vector<float>>& learner);

}  // namespace drillbook::platform
