#include "platform/qt/VideoWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace drillbook::platform {

VideoWidget::VideoWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VideoWidget::setSkippable(bool skippable) {
    if (skippable == skippable_) return;
    skippable_ = skippable;
    // The screen is disabled while the intro plays, so its widgets hear no keys or clicks:
    // the application's events are watched instead.
    if (skippable) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

bool VideoWidget::eventFilter(QObject* watched, QEvent* event) {
    auto* target = qobject_cast<QWidget*>(watched);
    if (!skippable_ || !target) return false;
    bool skip = false;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        skip = target->window() == window() && (key == Qt::Key_Escape || key == Qt::Key_Space ||
                                                key == Qt::Key_Return || key == Qt::Key_Enter);
    } else if (event->type() == QEvent::MouseButtonPress ||
               event->type() == QEvent::MouseButtonDblClick) {
        // A press soon after one before it, at the same place, comes as a double click.
        // The controls around the video: the window's client area the video's panel is in.
        QWidget* panel = parentWidget();
        QWidget* area = panel && panel->parentWidget() ? panel->parentWidget() : panel;
        skip = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && area &&
               (target == area || area->isAncestorOf(target));
    }
    if (!skip) return false;
    setSkippable(false);
    // Ended after this event: the screen's start-up runs outside the event filter.
    QMetaObject::invokeMethod(this, &VideoWidget::endVideo, Qt::QueuedConnection);
    return true;
}

void VideoWidget::clearFrame() {
    frame_ = QImage();
    update();
}

void VideoWidget::showFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void VideoWidget::paintEvent(QPaintEvent*) {
    if (frame_.isNull()) return;
    // As a video window does: the whole frame, its shape kept, centred on black.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QSize size = frame_.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame_);
}

}  // namespace drillbook::platform
