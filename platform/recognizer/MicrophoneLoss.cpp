/*
 * Turns a report of a lost microphone into a round of retries. Gone queues Lost on the owner's
 * thread, Lost starts the watch thread, and the watch sleeps and probes until the source opens,
 * then queues the news back to the owner's thread. EndWatch cuts a sleep short through stop_ and
 * joins the thread.
 */
#include "platform/recognizer/MicrophoneLoss.h"

#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <utility>

#include "platform/common/ThreadName.h"

namespace drillbook::platform {

MicrophoneLoss::MicrophoneLoss(QObject& owner, QWidget* form, std::function<bool()> sourceThere,
                               std::function<void(const std::string&)> log)
    : owner_(owner),
      presence_(form != nullptr ? &MicrophonePresence::Of(*form) : nullptr),
      sourceThere_(std::move(sourceThere)),
      log_(std::move(log)) {}

MicrophoneLoss::~MicrophoneLoss() { EndWatch(); }

void MicrophoneLoss::Gone() {
    // Queued even on the owner's thread: the recogniser is told from inside a screen handler,
    // which the panel's switch must not run into.
    QMetaObject::invokeMethod(
        &owner_, [this] { Lost(); }, Qt::QueuedConnection);
}

void MicrophoneLoss::Forget() { EndWatch(); }

void MicrophoneLoss::Lost() {
    if (watch_.joinable()) return;
    // No watch runs at this point, so the new thread can read round_ without the lock.
    ++round_;
    log_(
        "the microphone is gone (no sound server, or no source to capture from): the "
        "microphone is off until it is back");
    stop_ = false;
    watch_ = std::thread(&MicrophoneLoss::Watch, this);
    if (presence_ != nullptr) emit presence_->lost();
}

void MicrophoneLoss::Watch() {
    NameThisThread("sr-mic");
    std::chrono::milliseconds interval = kFirstRetry;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (wake_.wait_for(lock, interval, [this] { return stop_; })) return;
        }
        if (sourceThere_()) break;
        // The waits are 250, 500, 1000, 2000, then 4000 ms from there on.
        interval = std::min(interval * 2, kLongestRetry);
    }
    QMetaObject::invokeMethod(
        &owner_,
        [this, round = round_] {
            // A watch ended by Forget, or one before it, has nothing more to say.
            if (round != round_ || !watch_.joinable()) return;
            // Until this join watch_ stays joinable, and Lost would ignore a new loss.
            EndWatch();
            log_("the microphone is back: listening resumes");
            if (presence_ != nullptr) emit presence_->back();
        },
        Qt::QueuedConnection);
}

void MicrophoneLoss::EndWatch() {
    if (!watch_.joinable()) return;
    {
        // Without the lock, stop_ could change between the watch's check and its sleep: the
        // wake-up would be missed and the join held up for the rest of the interval.
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    watch_.join();
}

}  // namespace drillbook::platform
