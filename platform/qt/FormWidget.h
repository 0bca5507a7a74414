#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include "platform/qt/FocusPath.h"

namespace drillbook::platform {

// The exercise window's client area: its back colour with its picture painted over it from
// the top-left corner. With a focus path, Tab and Shift+Tab follow that path through its
// controls.
class FormWidget : public QWidget {
    Q_OBJECT

  public:
    explicit FormWidget(QWidget* parent = nullptr);

    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setPicture(const QImage& picture);

    void setFocusPath(FocusPath path) { focusPath_ = std::move(path); }
    bool hasFocusPath() const { return !focusPath_.empty(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    QColor backColor_;
    QImage picture_;
    FocusPath focusPath_;
};

}  // namespace drillbook::platform
