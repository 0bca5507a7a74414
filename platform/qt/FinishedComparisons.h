#pragma once

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/voice/ComparedVoices.h"

namespace drillbook::platform {

// The comparisons that the analysis thread finishes, handed over to the interface thread:
// taken there by a delivery posted to its event loop, or sooner by waiting for the one asked
// for last. Only the latest one finished is kept; an earlier one is no longer shown anyway.
class FinishedComparisons {
  public:
    struct Finished {
        int number = 0;
        // Nothing when a voice could not be analysed.
        std::optional<ComparedVoices> voices;
        QString phrase;
    };

    // Interface thread: comparison `number` has been asked for.
    void Asked(int number);
    // Analysis thread.
    void Finish(Finished finished);
    // Interface thread: the comparison finished and not yet taken, if any.
    std::optional<Finished> Take();
    // Interface thread: waits until the comparison asked for last has finished, or until
    // `until`; then as Take.
    std::optional<Finished> WaitForLast(std::chrono::steady_clock::time_point until);

  private:
    std::mutex mutex_;
    std::condition_variable finished_;
    int asked_ = 0;
    int done_ = 0;
    std::optional<Finished> untaken_;
};

}  // namespace drillbook::platform
