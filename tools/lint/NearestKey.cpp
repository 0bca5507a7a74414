/*
 * Picks the known name that a misspelt one most likely stands for: the candidates are compared by
 * edit distance, and each better match lowers the distance that later ones must beat.
 */
#include "NearestKey.h"

#include <algorithm>
#include <numeric>

#include "tool/SettingsCollection.h"

namespace drillbook::lint {

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Still the previous row's value, for one character less of `a`. It is saved before
            // the overwrite because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            const bool same =
                CaseInsensitiveLess::Fold(a[i - 1]) == CaseInsensitiveLess::Fold(b[j - 1]);
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::optional<std::string> NearestKey(std::string_view key,
                                      const std::vector<std::string>& candidates) {
    const std::size_t limit = std::max<std::size_t>(2, key.size() / 3);
    std::optional<std::string> best;
    // One past the limit, so the strict comparison below still admits a distance equal to it: a
    // 12-letter key allows 4 edits, a 4-letter key 2. On a tie the earlier candidate stays.
    std::size_t bestDistance = limit + 1;
    for (const std::string& candidate : candidates) {
        // The distance is at least the difference in length: a far longer key costs nothing.
        const std::size_t longer = std::max(key.size(), candidate.size());
        if (longer - std::min(key.size(), candidate.size()) >= bestDistance) continue;
        const std::size_t distance = EditDistance(key, candidate);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

}  // namespace drillbook::lint
