/*
 * Keeps the last finished result in one slot under a mutex until Take or WaitForLast empties it,
 * so each result is handed out once.
 */
#include "platform/qt/FinishedComparisons.h"

#include <utility>

namespace drillbook::platform {

void FinishedComparisons::Asked(int number) {
    const std::lock_guard<std::mutex> lock(mutex_);
    asked_ = number;
}

void FinishedComparisons::Finish(Finished finished) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ = finished.number;
        untaken_ = std::move(finished);
    }
    finished_.notify_all();
}

std::optional<FinishedComparisons::Finished> FinishedComparisons::Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(untaken_, std::nullopt);
}

std::optional<FinishedComparisons::Finished> FinishedComparisons::WaitForLast(
    std::chrono::steady_clock::time_point until) {
    std::unique_lock<std::mutex> lock(mutex_);
    // With 3 asked and 2 done, this sleeps until Finish brings 3 or the time runs out; after a
    // timeout the slot may hold an older result or nothing.
    finished_.wait_until(lock, until, [this] { return done_ >= asked_; });
    return std::exchange(untaken_, std::nullopt);
}

}  // namespace drillbook::platform
