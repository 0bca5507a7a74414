#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QVector>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

#include "platform/qt/PanelButton.h"
#include "platform/qt/StyledToolTip.h"

namespace drillbook::platform {

// A custom-painted panel of named buttons over a background (a backdrop cut from a picture,
// or a picture of its own) with text drawn on it. Buttons belong to pages; those of the shown
// page are drawn and pressed. The mouse entering or leaving a button, and the keyboard focus
// moving onto or off it, raise buttonEntered and buttonLeft; a click or Space/Enter on a
// focused button raises buttonPressed. A click also puts the keyboard focus on the button.
// A button under a shown picture of the panel (a cover) cannot be reached by the keyboard
// or a screen reader, as it cannot by the mouse. In a window that has a path of its own
// through its controls (FormWidget), Tab follows that path rather than the panel's order.
class ButtonPanelWidget : public QWidget {
    Q_OBJECT

  public:
    // Indexes of the label colours.
    enum LabelColor {
        kLabelUp = 1,
        kLabelDown,
        kLabelHover,
        kLabelFocus,
        kLabelShadow,
        kLabelDisabled
    };

    explicit ButtonPanelWidget(QWidget* parent = nullptr);

    // For scripted drivers: where a button lies (widget coordinates), empty when it is off,
    // unknown or not on the shown page; its state, or -1 when there is no such button.
    Q_INVOKABLE QRect buttonRect(const QString& name) const;
    Q_INVOKABLE int buttonState(const QString& name) const;
    // The buttons of the shown page, in the order they were made.
    Q_INVOKABLE QStringList buttonNames() const;
    // The buttons of the shown page that are neither switched off nor covered: those a person
    // can reach.
    Q_INVOKABLE QStringList shownButtons() const;
    // The button that the keyboard focus is on, empty when none.
    Q_INVOKABLE QString focusedButton() const;

    // Replaces every button and page by `buttons`, all on the page "" which is then shown.
    void setScript(const QVector<PanelButton>& buttons);
    void beginPage(const QString& page);
    void endPage();
    void showPage(const QString& page);
    // Adds to the page being built, else the shown page; a button of the same name is replaced.
    void addButton(PanelButton button);
    const PanelButton* find(const QString& name) const;
    void setButtonState(const QString& name, qint16 state);
    void setButtonToolTip(const QString& name, const QString& text);
    void setButtonLabel(const QString& name, const QString& text);
    // Presses a button as a click would (keyboard shortcuts); nothing when it cannot be pressed.
    void pressButton(const QString& name);
    // Puts the keyboard focus on a button that can be reached.
    void focusButton(const QString& name);

    // The text drawn on the panel (a lesson's title lines), in the order it was drawn, and
    // where each piece lies in the panel.
    int drawnTextCount() const { return static_cast<int>(texts_.size()); }
    QString drawnText(int index) const;
    QRect drawnTextRect(int index) const;

    // The part of `picture` under the panel: only the picture's area (0, 0, size) counts, and
    // the panel lies at `panelPos` in it. Clears the drawn text.
    void setBackdrop(const QImage& picture, const QSize& size, const QPoint& panelPos);
    // A picture of the panel's own from its top-left corner. Clears the drawn text.
    void setPicture(const QImage& picture);
    // The same for the picture of a lesson file, decoded on another thread from now on; the
    // panel's first paint shows it, waiting for the rest of the decoding if need be.
    void setPictureFile(const std::string& path);
    // Text drawn at a pixel position; kept until the next backdrop or picture.
    void drawText(const QPoint& topLeft, const QString& text, const QFont& font,
                  const QColor& color);

    void setLabelAlignment(Qt::Alignment horizontal, Qt::Alignment vertical);
    void setLabelFont(const QFont& font);
    const QFont& labelFont() const { return labelFont_; }
    void setLabelColor(int index, const QColor& color);

    StyledToolTip& toolTip() { return toolTip_; }

  signals:
    void buttonPressed(const QString& name, const QString& index);
    void buttonEntered(const QString& name, const QString& index);
    void buttonLeft(const QString& name, const QString& index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;

  private:
    struct DrawnText {
        QPoint topLeft;
        QString text;
        QFont font;
        QColor color;
    };

    int indexOf(const QString& name) const;
    // Rebuilds index_ after buttons were removed or replaced.
    void reindex();
    bool pressable(const PanelButton& b) const;
    // Pressable and not under a shown picture of the panel.
    bool reachable(const PanelButton& b) const;
    // The button's place among the panel's accessible children.
    int accessibleIndex(const QString& name);
    // The pressable button under a point, topmost first; empty when none.
    QString hit(const QPoint& pos) const;
    QVector<int> pressableOrder() const;
    QString indexText(const QString& name) const;
    void setHover(const QString& name, const QPoint& globalPos);
    // Moves the keyboard's button; a screen reader is told unless `tellReader` is false.
    void setKeyFocus(const QString& name, bool tellReader = true);
    // Tells a screen reader that the keyboard's button has the focus, while the panel has it.
    void tellFocus();
    void buttonsChanged();
    void paintButton(QPainter& painter, const PanelButton& b) const;
    void paintLabel(QPainter& painter, const PanelButton& b, const QRect& area, bool down) const;

    QVector<PanelButton> buttons_;
    // Where each name stands in buttons_ (the first of a repeated name), for look-ups in
    // constant time on a panel of many buttons.
    QHash<QString, int> index_;
    QString shownPage_;
    QString buildingPage_;
    bool building_ = false;

    QImage background_;
    // A picture file given but not decoded yet.
    std::optional<std::string> pendingPicture_;
    QPoint backgroundOffset_;
    QRect backgroundSource_;
    QVector<DrawnText> texts_;

    Qt::Alignment labelHorizontal_ = Qt::AlignHCenter;
    Qt::Alignment labelVertical_ = Qt::AlignVCenter;
    QFont labelFont_;
    std::array<QColor, 7> labelColors_;

    QString hover_;
    QString held_;
    QString keyFocus_;
    StyledToolTip toolTip_;
};

}  // namespace drillbook::platform
