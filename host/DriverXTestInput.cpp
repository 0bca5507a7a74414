#include "DriverXTestInput.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <stdexcept>

namespace drillbook::host {
namespace {

// Generous: the server and Qt pass input on in milliseconds, but a loaded machine may be slow.
constexpr int kDeliveryLimitMs = 10000;

}  // namespace

std::unique_ptr<DriverXTestInput> DriverXTestInput::Open(QWidget& host) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto x = std::make_unique<XTestInput>();
    if (!x->IsOpen()) return nullptr;
    return std::unique_ptr<DriverXTestInput>(new DriverXTestInput(host, std::move(x)));
}

DriverXTestInput::DriverXTestInput(QWidget& host, std::unique_ptr<XTestInput> x)
    : host_(host), x_(std::move(x)), markAtom_(x_->Atom("_DRILLBOOK_DRIVER_INPUT")) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DriverXTestInput::~DriverXTestInput() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DriverXTestInput::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit says the event came by SendEvent.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != markAtom_) return false;
    const long serial = static_cast<long>(client->data.data32[0]);
    if (serial > marksSeen_) marksSeen_ = serial;
    if (waiting_ && marksSeen_ >= marksSent_) waiting_->quit();
    return true;
}

QPoint DriverXTestInput::Global(const QPoint& hostPoint) const {
    return host_.mapToGlobal(hostPoint);
}

QPoint DriverXTestInput::OnServer(const QPoint& global) const {
    // The X server counts device pixels.
    return (QPointF(global) * host_.devicePixelRatioF()).toPoint();
}

void DriverXTestInput::WaitUntilShown() {
    const auto shown = [this] {
        const QWindow* window = host_.windowHandle();
        return window && window->isExposed();
    };
    QElapsedTimer elapsed;
    elapsed.start();
    while (!shown()) {
        if (elapsed.elapsed() > kDeliveryLimitMs) {
            throw std::runtime_error("the host's window never showed on the X display");
        }
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

void DriverXTestInput::Deliver() {
    const long serial = ++marksSent_;
    x_->Mark(host_.winId(), markAtom_, serial);
    if (marksSeen_ < serial) {
        QEventLoop loop;
        waiting_ = &loop;
        QTimer::singleShot(kDeliveryLimitMs, &loop, &QEventLoop::quit);
        loop.exec();
        waiting_ = nullptr;
    }
    if (marksSeen_ < serial) {
        throw std::runtime_error("the X server's events did not reach the host within " +
                                 std::to_string(kDeliveryLimitMs / 1000) + " s");
    }
    // Qt has read the input; it waits in Qt's queue of window-system events until now.
    QCoreApplication::processEvents();
}

DriverInput::Target DriverXTestInput::At(const QPoint& hostPoint) const {
    const QPoint global = Global(hostPoint);
    if (!QGuiApplication::screenAt(global)) return {nullptr, Target::Instead::OffTheScreen};
    const QPoint onServer = OnServer(global);
    const std::vector<unsigned long> windows = x_->WindowsAt(onServer.x(), onServer.y());
    // The deepest window first: a host window inside a window manager's frame.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->internalWinId() == *window) {
                QWidget* child = top->childAt(top->mapFromGlobal(global));
                return {child ? child : top};
            }
        }
    }
    return {nullptr, Target::Instead::AnotherWindow};
}

void DriverXTestInput::MoveTo(const QPoint& hostPoint) {
    WaitUntilShown();
    pointer_ = OnServer(Global(hostPoint));
    x_->MoveTo(pointer_.x(), pointer_.y());
    Deliver();
    // What the move made the widgets ask of the X server (a tooltip taken down) is done before
    // the next input is sent or judged against the windows on the screen.
    QGuiApplication::sync();
}

void DriverXTestInput::Click(const QPoint& hostPoint) {
    if (OnServer(Global(hostPoint)) != pointer_) MoveTo(hostPoint);
    // The press is taken in before the button comes up, as a hand's would be.
    x_->Button(1, true);
    Deliver();
    x_->Button(1, false);
    Deliver();
}

}  // namespace drillbook::host
