/*
 * Draws a control's tooltip in a frameless window of its own and times its coming and going. A
 * request takes down the tip before it, keeps the text and place, and starts a delay; when that
 * runs out, the window is made from the style of that moment, and a second timer takes it down if
 * the style sets a duration. Hiding stops both timers, so an old one cannot act on a later tip.
 */
#include "platform/qt/StyledToolTip.h"

#include <QFontMetrics>
#include <QPainter>

namespace drillbook::platform {
namespace {

constexpr int kPadding = 3;
constexpr int kShadow = 2;
constexpr QPoint kOffsetFromPointer{12, 18};

class TipWindow : public QWidget {
  public:
    TipWindow(const QString& text, const ToolTipStyle& style)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          text_(text),
          style_(style) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TranslucentBackground);
        setObjectName("DrillbookToolTip");
        setAccessibleName(text);
        font_.setPointSizeF(style_.fontPoints);
        font_.setBold(style_.fontBold);
        const QSize textSize = QFontMetrics(font_).size(0, text_);
        // Padding and a one-pixel border on both sides, the shadow on one: text 100 wide gives 100
        // + 6 + 2 + 2 = 110.
        resize(textSize.width() + 2 * kPadding + 2 + kShadow,
               textSize.height() + 2 * kPadding + 2 + kShadow);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect box(0, 0, width() - kShadow, height() - kShadow);
        if (style_.shadowColor.isValid()) {
            painter.fillRect(box.translated(kShadow, kShadow), style_.shadowColor);
        }
        painter.fillRect(box, style_.backColor);
        painter.setPen(style_.foreColor);
        // A one-pixel outline reaches a pixel past the rectangle's size, so one pixel less keeps
        // it inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setFont(font_);
        painter.drawText(box.adjusted(kPadding + 1, kPadding + 1, -kPadding, -kPadding),
                         Qt::AlignLeft | Qt::AlignVCenter, text_);
    }

  private:
    QString text_;
    ToolTipStyle style_;
    QFont font_;
};

}  // namespace

StyledToolTip::StyledToolTip(QWidget* owner) : QObject(owner), owner_(owner) {
    delay_.setSingleShot(true);
    connect(&delay_, &QTimer::timeout, this, &StyledToolTip::showNow);
    duration_.setSingleShot(true);
    connect(&duration_, &QTimer::timeout, this, &StyledToolTip::hide);
}

// The tip window has no parent to delete it, so one still up goes here.
StyledToolTip::~StyledToolTip() { delete tip_.data(); }

void StyledToolTip::request(const QString& text, const QPoint& globalPos) {
    hide();
    if (text.isEmpty() || !style_.show) return;
    text_ = text;
    position_ = globalPos;
    delay_.start(ToolTipStyle::kDelayMs);
}

void StyledToolTip::hide() {
    delay_.stop();
    duration_.stop();
    if (tip_) tip_->deleteLater();
    tip_ = nullptr;
}

void StyledToolTip::showNow() {
    // The owner may have been hidden or disabled during the delay.
    if (!owner_->isVisible() || !owner_->isEnabled()) return;
    auto* tip = new TipWindow(text_, style_);
    tip->move(position_ + kOffsetFromPointer);
    tip->show();
    tip_ = tip;
    if (style_.durationMs > 0) duration_.start(style_.durationMs);
}

}  // namespace drillbook::platform
