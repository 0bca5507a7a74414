#include "platform/qt/SoundWait.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>

#include <exception>
#include <thread>
#include <utility>

#include "platform/common/ThreadName.h"

namespace drillbook::platform {
namespace {

// The wait in progress on the user-interface thread, if any.
SoundWait* waiting = nullptr;

// Input a person gives with the mouse, the keyboard and touch, a window manager's request to
// close a window included, and the shortcuts and context menus made of it.
bool IsPersonsInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        case QEvent::Close:
            return event.spontaneous();
        default:
            return false;
    }
}

// For the length of a wait: drops a person's input (the input of a disabled window is not
// kept for later, where it would be a click nobody meant) and holds back every socket the
// user-interface thread reads, as a blocked thread would.
class InputAndSocketFilter : public QObject {
  public:
    InputAndSocketFilter() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputAndSocketFilter() override {
        QCoreApplication::instance()->removeEventFilter(this);
        for (const QPointer<QSocketNotifier>& notifier : paused_) {
            if (notifier) notifier->setEnabled(true);
        }
    }
    InputAndSocketFilter(const InputAndSocketFilter&) = delete;
    InputAndSocketFilter& operator=(const InputAndSocketFilter&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::SockAct) {
            // What is waiting on the socket stays there; its notifier fires again once it is
            // enabled after the wait.
            if (auto* notifier = qobject_cast<QSocketNotifier*>(watched)) {
                notifier->setEnabled(false);
                paused_.emplace_back(notifier);
            }
            return true;
        }
        return IsPersonsInput(*event);
    }

  private:
    std::vector<QPointer<QSocketNotifier>> paused_;
};

}  // namespace

void SoundWait::Run(const std::function<void()>& play) {
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread player([&] {
        NameThisThread("sound");
        try {
            play();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    {
        const InputAndSocketFilter filter;
        // A host's queued call may start another wait inside this one.
        SoundWait* const outer = std::exchange(waiting, this);
        // Timers wait too: one that fell due meanwhile ticks after the sound, as it would
        // after a blocked thread.
        loop.exec(QEventLoop::X11ExcludeTimers);
        waiting = outer;
    }
    player.join();
    for (std::function<void()>& raise : held_) {
        QMetaObject::invokeMethod(&context_, std::move(raise), Qt::QueuedConnection);
    }
    held_.clear();
    if (failure) std::rethrow_exception(failure);
}

bool SoundWait::Holding() { return waiting != nullptr; }

void SoundWait::Hold(std::function<void()> raise) { waiting->held_.push_back(std::move(raise)); }

void SoundWait::RunOrHold(std::function<void()> work) {
    if (Holding()) {
        Hold(std::move(work));
    } else {
        work();
    }
}

}  // namespace drillbook::platform
