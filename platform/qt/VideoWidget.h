#pragma once

#include <QVideoWidget>

namespace drillbook::platform {

// The intro video's picture. Scripted drivers read whether a video is configured and can end
// the video as if it had played to its end.
class VideoWidget : public QVideoWidget {
    Q_OBJECT
    Q_PROPERTY(bool playerEnabled READ playerEnabled)

  public:
    explicit VideoWidget(QWidget* parent = nullptr) : QVideoWidget(parent) {}

    bool playerEnabled() const { return playerEnabled_; }
    void setPlayerEnabled(bool enabled) { playerEnabled_ = enabled; }
    Q_INVOKABLE void endVideo() { emit ended(); }

  signals:
    void ended();

  private:
    bool playerEnabled_ = true;
};

}  // namespace drillbook::platform
