/*
 * Runs a one-shot timer that can be started again: each setter stores its value, then Restart
 * stops the QTimer and starts it only if enabled with a positive interval.
 */
#include "platform/qt/QtTimer.h"

#include "platform/qt/GuardedRaise.h"

namespace drillbook::platform {

QtTimer::QtTimer(QObject* owner, const TimerLayout& layout) : timer_(new QTimer(owner)) {
    timer_->setObjectName(QString::fromStdString(layout.name));
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this, name = layout.name] {
        // Cleared before the handler runs, so a handler that calls SetEnabled(true) gets another
        // tick.
        enabled_ = false;
        GuardedRaise(name, "Timer", events.Timer);
    });
    interval_ = layout.interval;
    SetEnabled(layout.enabled);
}

QtTimer::~QtTimer() { delete timer_.data(); }

void QtTimer::SetInterval(std::int32_t milliseconds) {
    interval_ = milliseconds;
    Restart();
}

void QtTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Restart();
}

void QtTimer::Restart() {
    if (!timer_) return;
    timer_->stop();
    if (enabled_ && interval_ > 0) timer_->start(interval_);
}

}  // namespace drillbook::platform
