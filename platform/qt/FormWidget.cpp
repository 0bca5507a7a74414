#include "platform/qt/FormWidget.h"

#include <QAccessible>
#include <QPainter>

#include "platform/qt/AccessibleForm.h"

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

void FormWidget::announce(const QString& text) {
    announcement_ = text;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    renamed.setChild(AccessibleForm::kAnnouncement);
    QAccessible::updateAccessibility(&renamed);
    // An alert shown is what a reader reads out wherever its focus is.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    shown.setChild(AccessibleForm::kAnnouncement);
    QAccessible::updateAccessibility(&shown);
}

void AnnounceFrom(QWidget* control, const QString& text) {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<FormWidget*>(w)) {
            form->announce(text);
            return;
        }
    }
}

void FormWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace drillbook::platform

namespace drillbook::platform {

bool FormWidget::focusNextPrevChild(bool next) {
    if (focusPath_.move(*this, next)) return true;
    return QWidget::focusNextPrevChild(next);
}

}  // namespace drillbook::platform
