#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "platform/qt/FocusPath.h"

namespace drillbook::platform {

// The exercise window's client area: its back colour with its picture painted over it from
// the top-left corner. With a focus path, Tab and Shift+Tab follow that path through its
// controls; the control that Tab reaches is scrolled into view in a window too small for all. It
// reads out to a screen reader what the learner must hear wherever the focus is.
class FormWidget : public QWidget {
    Q_OBJECT

  public:
    explicit FormWidget(QWidget* parent = nullptr);

    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setPicture(const QImage& picture);

    void setFocusPath(FocusPath path) { focusPath_ = std::move(path); }
    bool hasFocusPath() const { return !focusPath_.empty(); }
    const FocusPath& focusPath() const { return focusPath_; }

    // Reads `text` out (a verdict, the recogniser's feedback, a new question), and keeps it
    // as the announcement until the next: Qt's AT-SPI bridge sends no text with an event, so
    // a reader asks back for it, perhaps only after a sound has ended.
    void announce(const QString& text);
    QString announcement() const { return announcement_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void showFocusInView();

    QColor backColor_;
    QImage picture_;
    FocusPath focusPath_;
    QString announcement_;
};

// Reads `text` out through the exercise window that holds `control`; nothing outside one.
void AnnounceFrom(QWidget* control, const QString& text);

}  // namespace drillbook::platform
