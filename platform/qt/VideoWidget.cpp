#include "platform/qt/VideoWidget.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace drillbook::platform {

VideoWidget::VideoWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QVideoSink* VideoWidget::videoSink() {
    if (sink_) return sink_;
    sink_ = new QVideoSink(this);
    // The sink hears of frames on the media backend's thread; the frame is taken here, on
    // the widget's thread.
    connect(sink_, &QVideoSink::videoFrameChanged, this, &VideoWidget::showFrame,
            Qt::QueuedConnection);
    return sink_;
}

void VideoWidget::clearFrame() {
    frame_ = QImage();
    update();
}

void VideoWidget::showFrame(const QVideoFrame& frame) {
    if (!frame.isValid()) return;
    frame_ = frame.toImage();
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
