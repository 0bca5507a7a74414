#pragma once

#include <QImage>
#include <QWidget>

namespace drillbook::platform {

// A picture stretched over the widget's whole area; nothing is drawn without one.
class PictureWidget : public QWidget {
    Q_OBJECT

  public:
    explicit PictureWidget(QWidget* parent = nullptr);
    void setPicture(const QImage& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace drillbook::platform
