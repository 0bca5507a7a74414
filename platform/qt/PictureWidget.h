#pragma once

#include <QImage>
#include <QWidget>

namespace drillbook::platform {

// A picture stretched over the widget's whole area; nothing is drawn without one. The clicks
// on it end here, rather than going on to the panel under it.
class PictureWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PictureWidget(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A shown picture takes the mouse: a cover hides the button under it from clicks too.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace drillbook::platform
