/*
 * Paints the exercise window's background, steers Tab through its controls and passes spoken
 * messages to screen readers. Tab arrives in focusNextPrevChild(), which tries the focus path
 * first and then scrolls the newly focused control into view. Messages come in through announce(),
 * directly or from a control by way of AnnounceFrom().
 */
#include "platform/qt/FormWidget.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>

#include "platform/qt/AccessibleForm.h"
#include "platform/qt/ButtonPanelWidget.h"
#include "platform/qt/ScrollIntoView.h"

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
    // Stored before the events go out, because a reader may ask for the text as soon as it is
    // notified.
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
    // The walk starts at the control itself and stops at the nearest form; a null control
    // announces nothing.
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
    // Drawn unscaled, so the back colour shows wherever the picture is smaller than the form or
    // transparent.
    if (!picture_.isNull()) painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace drillbook::platform

namespace drillbook::platform {

bool FormWidget::focusNextPrevChild(bool next) {
    // An empty path, or one where no place can take the focus, makes move() return false, and Qt's
    // own tab order takes over.
    const bool moved = focusPath_.move(*this, next) || QWidget::focusNextPrevChild(next);
    if (moved) showFocusInView();
    return moved;
}

void FormWidget::showFocusInView() {
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the form itself, so nothing scrolls when the form has the focus.
    if (!focus || !isAncestorOf(focus)) return;
    QRect area = focus->rect();
    // A panel's focus is on one of its buttons: that is what must be seen.
    if (const auto* panel = qobject_cast<const ButtonPanelWidget*>(focus)) {
        // Without a focused button, the area stays the whole panel.
        const QString button = panel->focusedButton();
        if (!button.isEmpty()) area = panel->buttonRect(button);
    }
    ScrollIntoView(*focus, area);
}

}  // namespace drillbook::platform
