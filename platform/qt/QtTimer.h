#pragma once

#include <QPointer>
#include <QTimer>

#include "screen/controls/ControlLayout.h"
#include "screen/controls/ControlTypes.h"
#include "screen/controls/Timer.h"

namespace drillbook::platform {

// A timer on a one-shot QTimer: enabling it with an interval above 0 starts it, it ticks once
// and is then disabled (the screen's timers stop themselves in their tick). Changing the
// interval of an enabled timer starts the count afresh.
class QtTimer : public Timer {
  public:
    QtTimer(QObject* owner, const TimerLayout& layout);
    ~QtTimer() override;

    void SetInterval(std::int32_t milliseconds) override;
    std::int32_t Interval() const override { return interval_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }

  private:
    void Restart();

    // Owned by the window's widget too: null when that went first.
    QPointer<QTimer> timer_;
    std::int32_t interval_ = 0;
    bool enabled_ = false;
};

}  // namespace drillbook::platform
