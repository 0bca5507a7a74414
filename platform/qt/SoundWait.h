#pragma once

#include <functional>
#include <vector>

#include <QObject>

namespace drillbook::platform {

// Waits for a sound that the exercise plays to its end before it goes on, with the window
// alive meanwhile: the user-interface thread repaints, lays out after a resize and answers a
// screen reader, while the sound plays on a thread of its own. Nothing of the exercise runs
// meanwhile, as if the thread were blocked: no timer ticks, no socket is read, an event of
// the exercise's controls (a recogniser's result, the video's end) is kept until the sound has
// ended and then waits in the event queue as if it had just come. Input that a person gives
// meanwhile reaches nothing, now or later: the window's input is disabled while it plays.
class SoundWait {
  public:
    // Runs `play` on a thread of its own and returns when it has returned.
    void Run(const std::function<void()>& play);

    // Whether a sound is being waited for now, on the user-interface thread.
    static bool Holding();
    // Keeps `raise` until the sound ends. Only while Holding().
    static void Hold(std::function<void()> raise);
    // Runs `work`, something of the exercise that the event loop brought, now; or keeps it
    // until the sound ends while one plays.
    static void RunOrHold(std::function<void()> work);

  private:
    // Held events are posted to this object when the sound ends: they go with the control
    // that played it, as a control's queued events go with the control.
    QObject context_;
    std::vector<std::function<void()>> held_;
};

}  // namespace drillbook::platform
