/*
 * Pairs the frames of two voices by dynamic time warping. Both voices are first reduced to
 * mean-free shapes, then a table of path costs is filled from the starts and walked back from the
 * ends to give one model frame for each learner frame. Time and memory grow with the product of
 * the two frame counts.
 */
#include "platform/voice/VoiceAlignment.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drillbook::platform {
namespace {

using Frames = std::vector<std::vector<float>>;

// The frames without their energy coefficient, less the voice's mean.
Frames Normalised(const Frames& frames) {
    // Needs at least one frame, which AlignFrames checks before calling, and every frame as long
    // as the first.
    const std::size_t dims = frames.front().size();
    std::vector<float> mean(dims, 0.0f);
    for (const auto& frame : frames) {
        for (std::size_t d = 1; d < dims; ++d) mean[d] += frame[d];
    }
    for (float& m : mean) m /= static_cast<float>(frames.size());
    Frames out;
    out.reserve(frames.size());
    for (const auto& frame : frames) {
        std::vector<float> shape(dims - 1);
        for (std::size_t d = 1; d < dims; ++d) shape[d - 1] = frame[d] - mean[d];
        out.push_back(std::move(shape));
    }
    return out;
}

float Distance(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0.0f;
    for (std::size_t d = 0; d < a.size(); ++d) sum += (a[d] - b[d]) * (a[d] - b[d]);
    return std::sqrt(sum);
}

}  // namespace

std::vector<std::size_t> AlignFrames(const Frames& model, const Frames& learner) {
    if (model.empty() || learner.empty() || model.front().size() < 2) return {};
    const Frames m = Normalised(model);
    const Frames l = Normalised(learner);
    const std::size_t rows = l.size();
    const std::size_t cols = m.size();
    constexpr float kFar = std::numeric_limits<float>::infinity();
    // cost[i][j]: the cheapest path from both starts to learner frame i against model frame j.
    std::vector<float> cost(rows * cols, kFar);
    auto at = [&](std::size_t i, std::size_t j) -> float& { return cost[i * cols + j]; };
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t j = 0; j < cols; ++j) {
            float before = 0.0f;
            if (i > 0 || j > 0) {
                // A neighbour outside the table counts as infinitely far, so it never wins the
                // minimum.
                before = std::min({i > 0 ? at(i - 1, j) : kFar, j > 0 ? at(i, j - 1) : kFar,
                                   i > 0 && j > 0 ? at(i - 1, j - 1) : kFar});
            }
            at(i, j) = before + Distance(l[i], m[j]);
        }
    }
    // Back from both ends; where a learner frame meets several model frames, the first is kept.
    std::vector<std::size_t> path(rows);
    std::size_t i = rows - 1;
    std::size_t j = cols - 1;
    // Each turn lowers i, j or both until 0, 0. With shapes -1, 1 for the model and -1, -1, 2 for
    // the learner, the walk goes (2, 1), (1, 0), (0, 0) and the path is 0, 0, 1.
    while (true) {
        // Overwritten while j falls within one learner frame, which leaves the earliest model
        // frame.
        path[i] = j;
        if (i == 0 && j == 0) break;
        if (i == 0) {
            --j;
        } else if (j == 0) {
            --i;
        } else {
            const float diagonal = at(i - 1, j - 1);
            const float up = at(i - 1, j);
            const float left = at(i, j - 1);
            // Ties go to the diagonal first, then to the learner step.
            if (diagonal <= up && diagonal <= left) {
                --i;
                --j;
            } else if (up <= left) {
                --i;
            } else {
                --j;
            }
        }
    }
    return path;
}

}  // namespace drillbook::platform
