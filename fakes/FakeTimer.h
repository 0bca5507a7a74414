#pragma once

#include "fakes/FakeBase.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/Timer.h"

namespace drillbook::fakes {

// A timer that never ticks by itself: a test calls Tick().
class FakeTimer : public Timer, public FakeBase {
  public:
    FakeTimer(CallLog& log, const TimerLayout& layout)
        : FakeBase(log, layout.name), interval(layout.interval), enabled(layout.enabled) {}

    // Raises the tick as a running timer would: only while enabled with an interval above 0.
    // False when the timer could not have ticked.
    bool Tick() {
        if (!enabled || interval <= 0) return false;
        Event("Timer");
        Raise(events.Timer);
        return true;
    }

    void SetInterval(std::int32_t value) override { Store("Interval", interval, value); }
    std::int32_t Interval() const override { return Read("Interval", interval); }
    void SetEnabled(bool value) override { Store("Enabled", enabled, value); }
    bool Enabled() const override { return Read("Enabled", enabled); }

    std::int32_t interval;
    bool enabled;
};

}  // namespace drillbook::fakes
