/*
 * Changes the list and its version under one lock, so a snapshot's phrases and version belong
 * together.
 */
#include "platform/recognizer/LivePhrases.h"

#include <algorithm>

namespace drillbook::platform {

void LivePhrases::Add(const std::string& phrase) {
    const std::lock_guard<std::mutex> lock(mutex_);
    phrases_.push_back(phrase);
    ++version_;
}

void LivePhrases::Remove(const std::string& phrase) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (phrase.empty()) {
        phrases_.clear();
    } else {
        // Every equal copy goes, however often the phrase was added.
        std::erase(phrases_, phrase);
    }
    removed_ = true;
    ++version_;
}

LivePhrases::Snapshot LivePhrases::Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    Snapshot snapshot{phrases_, version_.load(), removed_};
    // Only the first snapshot after a removal reports it.
    removed_ = false;
    return snapshot;
}

}  // namespace drillbook::platform
