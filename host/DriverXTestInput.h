#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>

#include <memory>

#include "DriverInput.h"
#include "XTestInput.h"

class QEventLoop;

namespace drillbook::host {

// The driver's pointer on an X display: real X input (XTest) at the screen position of the
// point, so the X server hands it to whatever window lies there, as it does a person's. Each
// move and click waits until Qt has read the events it caused and given them to the widgets:
// a client message sent after the input comes back through Qt's own connection behind them.
class DriverXTestInput final : public DriverInput, private QAbstractNativeEventFilter {
  public:
    // Null when the display Qt runs on takes no XTest input.
    static std::unique_ptr<DriverXTestInput> Open(QWidget& host);
    ~DriverXTestInput() override;

    Target At(const QPoint& hostPoint) const override;
    void MoveTo(const QPoint& hostPoint) override;
    void Click(const QPoint& hostPoint) override;

  private:
    DriverXTestInput(QWidget& host, std::unique_ptr<XTestInput> x);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // Waits until the host's window is on the screen, so that input can reach it.
    void WaitUntilShown();
    // Waits until Qt has read everything the X server sent before now and has handed the
    // input among it to the widgets.
    void Deliver();
    QPoint Global(const QPoint& hostPoint) const;
    // A point of Qt's screen in the X server's pixels.
    QPoint OnServer(const QPoint& global) const;

    QWidget& host_;
    std::unique_ptr<XTestInput> x_;
    unsigned long markAtom_ = 0;
    long marksSent_ = 0;
    long marksSeen_ = 0;
    QEventLoop* waiting_ = nullptr;
    // Where the last move left the pointer, in the X server's pixels.
    QPoint pointer_{-1, -1};
};

}  // namespace drillbook::host
