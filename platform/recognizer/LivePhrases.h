#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace drillbook::platform {

// The phrases in force, changed by the user-interface thread while a capture thread reads
// them: each change counts up a version, so the capture sees cheaply that its grammar is out
// of date and takes the phrases anew.
class LivePhrases {
  public:
    struct Snapshot {
        std::vector<std::string> phrases;
        unsigned version = 0;
        // A phrase was removed since the last snapshot: phrases left out for an unknown word
        // are worth saying in the log again.
        bool removed = false;
    };

    void Add(const std::string& phrase);
    // The empty text removes every phrase.
    void Remove(const std::string& phrase);

    unsigned Version() const { return version_.load(); }
    Snapshot Take();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> phrases_;
    bool removed_ = false;
    std::atomic<unsigned> version_{0};
};

}  // namespace drillbook::platform
