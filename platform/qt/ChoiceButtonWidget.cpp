/*
 * Paints a captioned button from its stored state and turns mouse and keyboard input into one
 * signal. The setters of its look store values and ask for a repaint, and paintEvent then picks
 * picture and colour from them. A press sets held_; the release over the button, like Space or
 * Enter, goes through click, which decides whether clicked is raised. Caption and verdict texts
 * also go to a screen reader.
 */
#include "platform/qt/ChoiceButtonWidget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/ColorConversion.h"
#include "platform/qt/FocusRing.h"
#include "platform/qt/FormWidget.h"

namespace drillbook::platform {

ChoiceButtonWidget::ChoiceButtonWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    captionFont_ = font();
}

void ChoiceButtonWidget::setCaption(const QString& caption) {
    const bool changed = caption != caption_;
    caption_ = caption;
    update();
    // An unchanged or empty caption is repainted but not read out. simplified turns line breaks
    // and runs of blanks into single spaces for speech.
    if (changed && announcesCaption_ && !caption.isEmpty()) {
        AnnounceFrom(this, caption.simplified());
    }
}

void ChoiceButtonWidget::setClickable(bool clickable) {
    clickable_ = clickable;
    // Ends a press in progress, so its release raises nothing even if the button becomes clickable
    // again before it.
    if (!clickable) held_ = false;
    update();
}

void ChoiceButtonWidget::setPicture(const QImage& stored, const QPoint& at, bool has) {
    picture_ = stored;
    pictureAt_ = at;
    hasPicture_ = has;
    update();
}

double ChoiceButtonWidget::startFontColorValue() const { return FromQColor(startColor_); }

void ChoiceButtonWidget::setColors(const QColor& start, const QColor& second,
                                   const QColor& highlight, const QColor& wrongBack) {
    startColor_ = start;
    secondColor_ = second;
    highlightColor_ = highlight;
    wrongBackColor_ = wrongBack;
    update();
}

void ChoiceButtonWidget::setCaptionFont(const QFont& font) {
    captionFont_ = font;
    update();
}

void ChoiceButtonWidget::click() {
    if (clickable_ && isEnabled()) emit clicked();
}

void ChoiceButtonWidget::setVerdict(const QString& verdict) {
    if (verdict == verdict_) return;
    // Stored before the events go out, so that a reader asking for the verdict in response gets
    // the new one. An empty verdict changes the description without an alert.
    verdict_ = verdict;
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    if (verdict.isEmpty()) return;
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    AnnounceFrom(this, verdict);
}

void ChoiceButtonWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!hasPicture_) {
        painter.fillRect(rect(), wrongBackColor_);
    } else {
        // The picture is cut from the window's background at the button's place: unscaled,
        // it blends in.
        painter.drawImage(pictureAt_, picture_);
    }
    QColor color = startColor_;
    // Held comes before hover: dragging off the button clears hover_ but not held_, so the second
    // colour stays until the release.
    if (held_) {
        color = secondColor_;
    } else if (hover_ && clickable_ && isEnabled()) {
        color = highlightColor_;
    }
    painter.setFont(captionFont_);
    painter.setPen(color);
    // The margins leave a 100 by 30 button a text area of 96 by 28.
    painter.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, caption_);
    if (hasFocus()) DrawFocusRing(painter, rect());
}

void ChoiceButtonWidget::enterEvent(QEnterEvent*) {
    hover_ = true;
    update();
}

void ChoiceButtonWidget::leaveEvent(QEvent*) {
    hover_ = false;
    update();
}

void ChoiceButtonWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !clickable_) return;
    held_ = true;
    update();
}

void ChoiceButtonWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !held_) return;
    // Cleared before click, so slots of clicked already find the button released. A release
    // outside ends the hold without a click.
    held_ = false;
    update();
    if (rect().contains(event->position().toPoint())) click();
}

void ChoiceButtonWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChoiceButtonWidget::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void ChoiceButtonWidget::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace drillbook::platform
