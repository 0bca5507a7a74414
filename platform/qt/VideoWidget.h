#pragma once

#include <QApplication>
#include <QVideoWidget>

namespace drillbook::platform {

// The intro video's picture. Scripted drivers read whether a video is configured and can end
// the video as if it had played to its end.
class VideoWidget : public QVideoWidget {
    Q_OBJECT
    Q_PROPERTY(bool playerEnabled READ playerEnabled)

  public:
    // The picture is drawn in a native window of its own, which makes its ancestors native and,
    // by default, every sibling of theirs too. A translucent label made native cannot show what
    // lies under it (after the video it kept the video's last frame), so the siblings stay
    // drawn by their parents.
    explicit VideoWidget(QWidget* parent = nullptr) : QVideoWidget(parent) {
        QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    }

    bool playerEnabled() const { return playerEnabled_; }
    void setPlayerEnabled(bool enabled) { playerEnabled_ = enabled; }
    Q_INVOKABLE void endVideo() { emit ended(); }

  signals:
    void ended();

  private:
    bool playerEnabled_ = true;
};

}  // namespace drillbook::platform
