#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace drillbook::platform {

// The exercise window's client area: its back colour with its picture painted over it from
// the top-left corner.
class FormWidget : public QWidget {
    Q_OBJECT

  public:
    explicit FormWidget(QWidget* parent = nullptr);

    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }
    void setPicture(const QImage& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor backColor_;
    QImage picture_;
};

}  // namespace drillbook::platform
