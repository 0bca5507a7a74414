/*
 * Lays out, paints and runs a small panel of four parts, a status light, a level meter and a
 * feedback line. Clicks and keys both end in use(), which flips a switch or reports playback and
 * raises the signal; the program's setters store state and, apart from turnMicrophone(), raise
 * none. Painting, hit testing and partRect() share the same area functions, so what is drawn and
 * what answers a click stay aligned. State changes only schedule a repaint, and paintEvent() reads
 * the fields afresh. Screen reader events name a part by its index.
 */
#include "platform/qt/SpeechPanelWidget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/qt/AccessibleSpeechPart.h"
#include "platform/qt/FocusRing.h"
#include "platform/qt/FormWidget.h"

namespace drillbook::platform {
namespace {

const QColor kFace(212, 208, 200);
const QColor kLight(255, 255, 255);
const QColor kDark(64, 64, 64);
const QColor kGlyph(32, 32, 32);
const QColor kGreyed(150, 150, 150);
const QColor kOnFace(170, 210, 170);
const QColor kMeter(40, 170, 60);

// Status light colours: 1 stopped, 2 recording finished, 3 capturing, 4 speech heard.
QColor StatusColor(int status) {
    // Any value without a case of its own, 1 included, shows the red of a stopped light.
    switch (status) {
        case 2:
            return QColor(240, 180, 0);
        case 3:
            return QColor(0, 200, 0);
        case 4:
            return QColor(0, 120, 255);
        default:
            return QColor(200, 0, 0);
    }
}

// In the order of the Part enum: partRect() passes the index found here straight to partArea().
const char* const kPartNames[] = {"mic", "recmode", "srmode", "playback"};
// The top row holds the four parts and the light, each one cell wide.
constexpr int kCells = 5;
// The share of the height that the top row takes; the meter and the feedback line get the rest.
constexpr double kTopRowShare = 0.6;

}  // namespace

SpeechPanelWidget::SpeechPanelWidget(QWidget* parent) : QWidget(parent), toolTip_(this) {
    // Without tracking, Qt reports moves only while a button is held, and hovering would bring up
    // no tooltip.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Integer division leaves spare pixels at the right edge: a panel 203 wide and 50 high has cells
// 40 wide and 30 high, with 3 columns over. `part` may also be kPartCount, the light's cell.
QRect SpeechPanelWidget::partArea(int part) const {
    const int cell = width() / kCells;
    const int row = std::max(1, static_cast<int>(height() * kTopRowShare));
    return QRect(part * cell, 0, cell, row);
}

QRect SpeechPanelWidget::lightArea() const { return partArea(kPartCount); }

QRect SpeechPanelWidget::meterArea() const {
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a top row 30 high ends
    // at 29 and the meter starts at 30.
    const int top = partArea(0).bottom() + 1;
    return QRect(0, top, width() / 3, height() - top);
}

QRect SpeechPanelWidget::feedbackArea() const {
    const QRect meter = meterArea();
    return QRect(meter.right() + 1, meter.top(), width() - meter.width(), meter.height());
}

QRect SpeechPanelWidget::partRect(const QString& part) const {
    for (int i = 0; i < kPartCount; ++i) {
        if (part == QLatin1String(kPartNames[i])) return partArea(i);
    }
    if (part == QLatin1String("light")) return lightArea();
    if (part == QLatin1String("feedback")) return feedbackArea();
    return QRect();
}

// Gives -1 over the light, the meter, the feedback line and the spare pixels, so these neither
// react to a click nor have a tooltip.
int SpeechPanelWidget::partAt(const QPoint& pos) const {
    for (int i = 0; i < kPartCount; ++i) {
        if (partArea(i).contains(pos)) return i;
    }
    return -1;
}

void SpeechPanelWidget::setStatus(int status) {
    status_ = status;
    update();
}

void SpeechPanelWidget::setFeedbackText(const QString& text) {
    // Compared before the text is overwritten. Setting the same text again, or a text while the
    // line is hidden, repaints but tells the screen reader nothing.
    const bool changed = text != feedbackText_;
    feedbackText_ = text;
    update();
    if (!changed || !showFeedback_) return;
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    renamed.setChild(AccessibleSpeechPart::kFeedback);
    QAccessible::updateAccessibility(&renamed);
    // Feedback such as "Not Understood" is read out at once, wherever the focus is.
    if (!text.isEmpty()) {
        QAccessibleEvent alert(this, QAccessible::Alert);
        alert.setChild(AccessibleSpeechPart::kFeedback);
        QAccessible::updateAccessibility(&alert);
        AnnounceFrom(this, text);
    }
}

void SpeechPanelWidget::setShowFeedback(bool show) {
    showFeedback_ = show;
    update();
}

QString SpeechPanelWidget::partToolTip(int part) const {
    return part >= 0 && part < kPartCount ? toolTips_[static_cast<std::size_t>(part)] : QString();
}

void SpeechPanelWidget::announceSwitch(int part) {
    QAccessible::State changed;
    // Marks which state changed, not its new value: it is set for a switch turned off as well.
    // Callers update on_ first, so that a reader asking in response finds the new state.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    event.setChild(part);
    QAccessible::updateAccessibility(&event);
}

// The part is remembered even without the focus; tellFocus() then stays silent, and the ring
// appears on this part once the focus comes.
void SpeechPanelWidget::setKeyPart(int part) {
    keyPart_ = part;
    update();
    tellFocus();
}

void SpeechPanelWidget::tellFocus() {
    // The call queued by focusInEvent() may run after the focus has moved on again.
    if (!hasFocus()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(keyPart_);
    QAccessible::updateAccessibility(&event);
}

void SpeechPanelWidget::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
    // Qt tells a screen reader of the panel's own focus once this returns; the part's focus
    // is told after that, so that the reader stays on the part.
    QMetaObject::invokeMethod(
        this, [this] { tellFocus(); }, Qt::QueuedConnection);
}

void SpeechPanelWidget::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void SpeechPanelWidget::setFeedbackStyle(const QFont& font, const QColor& color) {
    feedbackFont_ = font;
    feedbackColor_ = color;
    update();
}

void SpeechPanelWidget::setSwitch(Part part, bool on) {
    if (on_[part] == on) return;
    on_[part] = on;
    update();
    announceSwitch(part);
}

void SpeechPanelWidget::setOffered(Part part, bool offered) {
    offered_[part] = offered;
    update();
}

void SpeechPanelWidget::setLevel(double level) {
    // Keeps the bar that paintEvent() derives from the level inside the meter's frame.
    level_ = std::clamp(level, 0.0, 100.0);
    update();
}

void SpeechPanelWidget::setBackdrop(const QImage& picture) {
    backdrop_ = picture;
    update();
}

void SpeechPanelWidget::setPartToolTip(Part part, const QString& text) { toolTips_[part] = text; }

// Unlike use(), this works even when the microphone is not offered or the panel is disabled.
void SpeechPanelWidget::turnMicrophone(bool on) {
    if (on_[kMic] == on) return;
    on_[kMic] = on;
    update();
    announceSwitch(kMic);
    emit micSwitchChanged(on);
}

void SpeechPanelWidget::use(int part) {
    // Mouse, keyboard and usePart() all pass here, so this one check makes greyed parts inert. It
    // also takes the -1 of partAt().
    if (part < 0 || !offered_[part] || !isEnabled()) return;
    toolTip_.hide();
    // Playback is a button, not a switch: it keeps no on state and only raises its signal.
    if (part == kPlayback) {
        emit playBackClicked();
        return;
    }
    // The state is stored before the signal goes out, so a slot that reads the panel sees the new
    // value.
    on_[part] = !on_[part];
    update();
    announceSwitch(part);
    const bool on = on_[part];
    if (part == kMic) emit micSwitchChanged(on);
    if (part == kRecMode) emit recModeSwitchedOn(on);
    if (part == kSrMode) emit srModeSwitchedOn(on);
}

void SpeechPanelWidget::mouseMoveEvent(QMouseEvent* event) {
    const int part = partAt(event->position().toPoint());
    // Moves within one part end here, so they do not hide the tooltip and request it again.
    if (part == hover_) return;
    hover_ = part;
    toolTip_.hide();
    if (part >= 0) toolTip_.request(toolTips_[part], event->globalPosition().toPoint());
}

void SpeechPanelWidget::leaveEvent(QEvent*) {
    // Forgetting the part lets the tooltip be requested again when the mouse returns to the same
    // one.
    hover_ = -1;
    toolTip_.hide();
}

void SpeechPanelWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int part = partAt(event->position().toPoint());
    // The focus follows the click to the part.
    if (part >= 0 && hasFocus()) setKeyPart(part);
    use(part);
}

void SpeechPanelWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
            // Adding kPartCount - 1 steps back without going negative: from 0, (0 + 3) % 4 is 3,
            // the playback button. Parts not offered are visited too; use() refuses them.
            setKeyPart((keyPart_ + kPartCount - 1) % kPartCount);
            return;
        case Qt::Key_Right:
            setKeyPart((keyPart_ + 1) % kPartCount);
            return;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            use(keyPart_);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void SpeechPanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (backdrop_.isNull()) {
        painter.fillRect(rect(), kFace);
    } else {
        // The picture is in the parent's coordinates: for a panel at (30, 40) it is drawn from
        // (-30, -40), which puts the parent's pixel (30, 40) at the panel's corner.
        painter.drawImage(-pos(), backdrop_);
    }
    for (int i = 0; i < kPartCount; ++i) paintPart(painter, i);

    const QRect light = lightArea();
    const int d = std::max(2, std::min(light.width(), light.height()) - 4);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kDark);
    painter.setBrush(StatusColor(status_));
    painter.drawEllipse(QRect(0, 0, d, d).translated(light.center() - QPoint(d / 2, d / 2)));
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QRect meter = meterArea().adjusted(1, 1, -1, -1);
    painter.setPen(kDark);
    painter.setBrush(Qt::NoBrush);
    // An outline one pixel wide reaches one pixel past the rectangle's width and height, hence the
    // reduction.
    painter.drawRect(meter.adjusted(0, 0, -1, -1));
    // The frame takes a pixel on each side: a meter 64 wide has 62 to fill, so level 50 fills 31.
    const int filled = static_cast<int>((meter.width() - 2) * level_ / 100.0);
    painter.fillRect(QRect(meter.left() + 1, meter.top() + 1, filled, meter.height() - 2), kMeter);

    if (showFeedback_ && !feedbackText_.isEmpty()) {
        painter.setFont(feedbackFont_);
        painter.setPen(feedbackColor_);
        const QRect area = feedbackArea().adjusted(2, 0, -1, 0);
        painter.drawText(
            area, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(feedbackText_, Qt::ElideRight, area.width()));
    }
}

void SpeechPanelWidget::paintPart(QPainter& painter, int part) const {
    const QRect r = partArea(part).adjusted(1, 1, -1, -1);
    const bool down = on_[part];
    painter.fillRect(r, down ? kOnFace : kFace);
    // Light upper and left edges make the part look raised; swapping the two colours makes a
    // switch that is on look pressed in.
    painter.setPen(down ? kDark : kLight);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(down ? kLight : kDark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    const QColor glyph = offered_[part] && isEnabled() ? kGlyph : kGreyed;
    // Leaves the glyph the middle 40% of the part's width and half of its height.
    const QRectF g = QRectF(r).adjusted(r.width() * 0.3, r.height() * 0.25, -r.width() * 0.3,
                                        -r.height() * 0.25);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(glyph, 1));
    switch (part) {
        case kMic:
            painter.setBrush(glyph);
            painter.drawRoundedRect(
                QRectF(g.center().x() - g.width() / 4, g.top(), g.width() / 2, g.height() * 0.65),
                2, 2);
            painter.drawLine(QPointF(g.center().x(), g.top() + g.height() * 0.65),
                             QPointF(g.center().x(), g.bottom()));
            break;
        case kRecMode:
            // Red while record mode is on, even when the part is greyed.
            painter.setBrush(down ? QColor(200, 0, 0) : glyph);
            painter.drawEllipse(g.center(), g.width() / 3, g.width() / 3);
            break;
        case kSrMode: {
            QFont f = painter.font();
            // At least 6 pixels, since a very low panel would otherwise ask for a font size of
            // zero or less.
            f.setPixelSize(std::max(6, static_cast<int>(g.height())));
            f.setBold(true);
            painter.setFont(f);
            painter.drawText(r, Qt::AlignCenter, QStringLiteral("SR"));
            break;
        }
        case kPlayback: {
            QPainterPath triangle;
            triangle.moveTo(g.topLeft());
            triangle.lineTo(g.right(), g.center().y());
            triangle.lineTo(g.bottomLeft());
            triangle.closeSubpath();
            painter.fillPath(triangle, glyph);
            break;
        }
        default:
            break;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The microphone and record glyphs leave a brush set, which would carry over into later
    // drawing with the same painter.
    painter.setBrush(Qt::NoBrush);
    if (hasFocus() && part == keyPart_) DrawFocusRing(painter, r.adjusted(1, 1, -1, -1));
}

}  // namespace drillbook::platform
