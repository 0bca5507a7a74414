#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace drillbook::platform {

// A question or answer button: its picture (or, without one, its wrong-answer colour) with
// the caption wrapped and centred over it. The caption is drawn in the start colour, in the
// highlight colour while the pointer is over a clickable button and in the second colour while
// it is held down. A click, or Space or Enter while it has the keyboard focus, raises clicked
// when the button is clickable.
class ChoiceButtonWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption)
    Q_PROPERTY(bool clickable READ clickable)
    Q_PROPERTY(bool hasPicture READ hasPicture)
    Q_PROPERTY(double startFontColor READ startFontColorValue)

  public:
    explicit ChoiceButtonWidget(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    // A new caption is read out to a screen reader when the button announces its caption
    // (the question: a new question is read wherever the focus is).
    void setCaption(const QString& caption);
    void setAnnouncesCaption(bool announces) { announcesCaption_ = announces; }
    bool clickable() const { return clickable_; }
    void setClickable(bool clickable);
    bool hasPicture() const { return hasPicture_; }
    // The picture's pixels, drawn with their top-left corner at `at`; the rest of a picture
    // that `has` is transparent. Without one the button shows its wrong-answer colour.
    void setPicture(const QImage& stored, const QPoint& at, bool has);
    // Colours as red + 256 * green + 65536 * blue, for scripted drivers.
    double startFontColorValue() const;
    void setColors(const QColor& start, const QColor& second, const QColor& highlight,
                   const QColor& wrongBack);
    void setCaptionFont(const QFont& font);
    // What a click does: raises clicked when the button is clickable and takes input.
    void click();
    // The verdict the button's looks show ("Right answer"), empty when none: a screen reader
    // reads it as the button's description and hears it at once (an alert).
    QString verdict() const { return verdict_; }
    void setVerdict(const QString& verdict);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QString caption_;
    bool announcesCaption_ = false;
    bool clickable_ = true;
    QImage picture_;
    QPoint pictureAt_;
    bool hasPicture_ = false;
    QColor startColor_{0, 0, 0};
    QColor secondColor_{0, 0, 0};
    QColor highlightColor_{255, 255, 255};
    QColor wrongBackColor_{0, 255, 0};
    QFont captionFont_;
    bool hover_ = false;
    bool held_ = false;
    QString verdict_;
};

}  // namespace drillbook::platform
