/*
 * Paints a flat colour and over it an optional unscaled picture, so the colour shows wherever the
 * picture does not reach, and sends Tab along the focus path first.
 */
#include "platform/qt/FormWidget.h"

#include <QPainter>

namespace drillbook::platform {

FormWidget::FormWidget(QWidget* parent)
    : QWidget(parent), backColor_(palette().color(QPalette::Window)) {}

void FormWidget::setBackColor(const QColor& color) {
    backColor_ = color;
    update();
}

void FormWidget::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void FormWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace drillbook::platform

namespace drillbook::platform {

// Qt calls this for Tab, and with next false for Shift+Tab. An empty path, or one where no place
// can take the focus, falls back to Qt's own order.
bool FormWidget::focusNextPrevChild(bool next) {
    if (focusPath_.move(*this, next)) return true;
    return QWidget::focusNextPrevChild(next);
}

}  // namespace drillbook::platform
