#pragma once

#include <QImage>
#include <QWidget>

namespace drillbook::platform {

// The intro video's picture: the frames its media backend hands over, painted by an ordinary
// widget.
// A native video window would turn its ancestors native, and on X the native ancestor then
// takes the clicks meant for the controls painted over it; a plain widget keeps the whole
// screen one widget tree. Without a frame (no video, not opened, closed) it paints nothing,
// and it never takes the mouse: the panel's buttons under it stay reachable.
// Scripted drivers read whether a video is configured and can end the video as if it had
// played to its end. While it is skippable, Esc, Space or Enter typed in its window, or a
// click on the window's controls around it, ends it in the same way.
class VideoWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool playerEnabled READ playerEnabled)

  public:
    explicit VideoWidget(QWidget* parent = nullptr);

    // Paints `frame` from now on.
    void showFrame(const QImage& frame);
    // Forgets the frame shown: nothing is painted until the next one.
    void clearFrame();
    bool hasFrame() const { return !frame_.isNull(); }

    bool playerEnabled() const { return playerEnabled_; }
    void setPlayerEnabled(bool enabled) { playerEnabled_ = enabled; }
    Q_INVOKABLE void endVideo() { emit ended(); }
    void setSkippable(bool skippable);

  signals:
    void ended();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage frame_;
    bool playerEnabled_ = true;
    bool skippable_ = false;
};

}  // namespace drillbook::platform
