#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

#include "platform/qt/StyledToolTip.h"

namespace drillbook::platform {

// The learner's speech controls, drawn in one widget: along the top the microphone switch,
// the record-mode switch, the recognition-mode switch, the playback button and the status
// light; along the bottom the level meter and the feedback line. A click on a switch (or
// Space/Enter on the part the keyboard focus is on; Left and Right move between the parts)
// flips it and raises its signal with the new state; parts that are not offered are drawn
// greyed and ignore the learner. Setting a state from the program raises nothing. A click
// also puts the keyboard focus on the part. A screen reader hears of a switch turned, of the
// part the keyboard moved to, and of every feedback shown (an alert).
class SpeechPanelWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int status READ status)
    Q_PROPERTY(QString feedbackText READ feedbackText)
    Q_PROPERTY(bool micOn READ micOn)
    Q_PROPERTY(bool srMode READ srMode)
    Q_PROPERTY(bool recMode READ recMode)
    Q_PROPERTY(bool srModeEnabled READ srModeEnabled)
    Q_PROPERTY(bool recModeButEnabled READ recModeButEnabled)
    Q_PROPERTY(bool playBackEnabled READ playBackEnabled)

  public:
    enum Part { kMic, kRecMode, kSrMode, kPlayback, kPartCount };

    explicit SpeechPanelWidget(QWidget* parent = nullptr);

    // Where a part lies: "mic", "recmode", "srmode", "playback", "light" or "feedback"; empty
    // for others.
    Q_INVOKABLE QRect partRect(const QString& part) const;

    int status() const { return status_; }
    void setStatus(int status);
    QString feedbackText() const { return feedbackText_; }
    void setFeedbackText(const QString& text);
    void setShowFeedback(bool show);
    void setFeedbackStyle(const QFont& font, const QColor& color);
    bool micOn() const { return on_[kMic]; }
    bool srMode() const { return on_[kSrMode]; }
    bool recMode() const { return on_[kRecMode]; }
    void setSwitch(Part part, bool on);
    // Turns the microphone switch as the learner's click would (its signal is raised when it
    // changes), on the learner's behalf.
    void turnMicrophone(bool on);
    bool srModeEnabled() const { return offered_[kSrMode]; }
    bool recModeButEnabled() const { return offered_[kRecMode]; }
    bool playBackEnabled() const { return offered_[kPlayback]; }
    void setOffered(Part part, bool offered);
    // 0 to 100.
    void setLevel(double level);
    double level() const { return level_; }
    // The picture the panel lies on, as the window shows it.
    void setBackdrop(const QImage& picture);
    void setPartToolTip(Part part, const QString& text);
    QString partToolTip(int part) const;
    bool offered(Part part) const { return offered_[part]; }
    bool switchOn(Part part) const { return on_[part]; }
    // The part the keyboard focus is on; -1 while the panel has no focus.
    Q_INVOKABLE int focusedPart() const { return hasFocus() ? keyPart_ : -1; }
    // The feedback line as shown: empty while it is hidden.
    QString shownFeedback() const { return showFeedback_ ? feedbackText_ : QString(); }
    bool showsFeedback() const { return showFeedback_; }
    // What a click on the part does.
    void usePart(int part) { use(part); }
    StyledToolTip& toolTip() { return toolTip_; }

  signals:
    void micSwitchChanged(bool on);
    void recModeSwitchedOn(bool on);
    void srModeSwitchedOn(bool on);
    void playBackClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRect partArea(int part) const;
    QRect lightArea() const;
    QRect meterArea() const;
    QRect feedbackArea() const;
    int partAt(const QPoint& pos) const;
    void use(int part);
    void paintPart(QPainter& painter, int part) const;
    void setKeyPart(int part);
    // Tells a screen reader that the focused part has the focus, while the panel has it.
    void tellFocus();
    void announceSwitch(int part);

    std::array<bool, kPartCount> on_{};
    std::array<bool, kPartCount> offered_{true, true, true, false};
    std::array<QString, kPartCount> toolTips_;
    int status_ = 1;
    QString feedbackText_;
    bool showFeedback_ = false;
    QFont feedbackFont_;
    QColor feedbackColor_{0, 0, 0};
    double level_ = 0.0;
    QImage backdrop_;
    int hover_ = -1;
    int keyPart_ = kMic;
    StyledToolTip toolTip_;
};

}  // namespace drillbook::platform
