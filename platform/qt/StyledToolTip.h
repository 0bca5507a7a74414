#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/qt/ToolTipStyle.h"

namespace drillbook::platform {

// A tooltip in a control's own colours and font (Qt's own tooltips share one look across the
// whole application, the host's included). The owner asks for a tip when the pointer starts
// resting on an item and hides it when the pointer leaves.
class StyledToolTip : public QObject {
    Q_OBJECT

  public:
    explicit StyledToolTip(QWidget* owner);
    ~StyledToolTip() override;

    void setStyle(const ToolTipStyle& style) { style_ = style; }
    const ToolTipStyle& style() const { return style_; }

    // Shows `text` near `globalPos` once the pointer has rested a moment, for the style's
    // duration; empty text hides the tip.
    void request(const QString& text, const QPoint& globalPos);
    void hide();

  private:
    void showNow();

    QWidget* owner_;
    ToolTipStyle style_;
    QTimer delay_;
    QTimer duration_;
    QString text_;
    QPoint position_;
    QPointer<QWidget> tip_;
};

}  // namespace drillbook::platform
