#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/qt/MicrophonePresence.h"

class QWidget;

namespace drillbook::platform {

// A recogniser's microphone that has gone: a sound server that died, a source unloaded, no
// source at all. Once told, it says so in the log and to the form's speech panel (see
// MicrophonePresence), then tries to open the source again on a thread of its own, at
// growing intervals, and tells the panel when it opens. Told again while it is trying, it
// says nothing more. Lives on the thread of `owner` (the recogniser), where the panel is told.
class MicrophoneLoss {
  public:
    // `sourceThere` opens the source and closes it again: true when it could be opened. The
    // intervals between tries grow from kFirstRetry to kLongestRetry.
    static constexpr std::chrono::milliseconds kFirstRetry{250};
    static constexpr std::chrono::milliseconds kLongestRetry{4000};

    MicrophoneLoss(QObject& owner, QWidget* form, std::function<bool()> sourceThere,
                   std::function<void(const std::string&)> log);
    ~MicrophoneLoss();
    MicrophoneLoss(const MicrophoneLoss&) = delete;
    MicrophoneLoss& operator=(const MicrophoneLoss&) = delete;

    // Nothing could be captured; from any thread.
    void Gone();
    // Stops trying (the recogniser disconnects); the panel is not told of the source again.
    void Forget();

  private:
    void Lost();
    void Watch();
    void EndWatch();

    QObject& owner_;
    // Gone with its form, which may go before the recogniser.
    QPointer<MicrophonePresence> presence_;
    const std::function<bool()> sourceThere_;
    const std::function<void(const std::string&)> log_;
    // Only the owner's thread starts and joins the watch; read by the watch as it starts.
    std::thread watch_;
    int round_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
};

}  // namespace drillbook::platform
