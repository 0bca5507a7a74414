/*
 * Keeps the last picture it was given and scales it to the widget's current area at each paint, so
 * a resize needs no new picture.
 */
#include "platform/qt/PictureWidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace drillbook::platform {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

void PictureWidget::setPicture(const QImage& picture) {
    picture_ = picture;
    // Only queues a repaint, so several pictures set in a row can share one paint.
    update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
}

void PictureWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }
void PictureWidget::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void PictureWidget::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace drillbook::platform
