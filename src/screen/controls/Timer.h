#pragma once

#include <cstdint>
#include <functional>

namespace drillbook {

struct TimerEvents {
    std::function<void()> Timer;
};

// A timer that ticks every Interval milliseconds while enabled; an interval of 0 never ticks.
class Timer {
  public:
    virtual ~Timer() = default;

    TimerEvents events;

    virtual void SetInterval(std::int32_t milliseconds) = 0;
    virtual std::int32_t Interval() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

}  // namespace drillbook
