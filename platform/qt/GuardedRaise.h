#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/qt/SoundWait.h"
#include "screen/controls/ControlTypes.h"

namespace drillbook::platform {

// Writes a failure that escaped the handler of `control`'s `event` to standard error
// ("drillbook: error in CONTROL.EVENT: WHAT") and to the driver's trace ("error in ...").
void ReportEscapedFailure(std::string_view control, std::string_view event, std::string_view what);

// Raises a control's event from Qt's event dispatch. No exception may pass through Qt's event
// loop (that is undefined behaviour, most likely the end of the host), so a failure that the
// screen's handler lets through is reported here and the event loop goes on. While a sound
// plays, the event is kept until it has ended (see SoundWait).
template <typename Handler, typename... Args>
void GuardedRaise(std::string_view control, std::string_view event, const Handler& handler,
                  Args&&... args) {
    if (SoundWait::Holding()) {
        SoundWait::Hold([control = std::string(control), event = std::string(event), handler,
                         ... args = std::decay_t<Args>(std::forward<Args>(args))] {
            GuardedRaise(control, event, handler, args...);
        });
        return;
    }
    try {
        Raise(handler, std::forward<Args>(args)...);
    } catch (const std::exception& failure) {
        ReportEscapedFailure(control, event, failure.what());
    } catch (...) {
        ReportEscapedFailure(control, event, "an exception of unknown type");
    }
}

}  // namespace drillbook::platform
