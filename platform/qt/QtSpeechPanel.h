/*
 * Adapts the screen's speech panel interface to a Qt widget. Switch positions, availability,
 * status and feedback text live in the widget, and the getters read them back from there, so no
 * second copy can drift from what is displayed. Kept here are the styles and the cursor, which
 * must be passed on as a whole, and the active flag, which the widget is not told of.
 */
#pragma once

#include <QMetaObject>

#include <vector>

#include "platform/qt/ControlWidget.h"
#include "platform/qt/SpeechPanelWidget.h"
#include "platform/qt/ToolTipStyle.h"
#include "screen/controls/SpeechPanel.h"

namespace drillbook::platform {

// The speech panel on a SpeechPanelWidget; geometry in pixels of the window. It draws its own
// switches; InitPanel's picture is the window picture it lies on.
class QtSpeechPanel : public PlacedControl<SpeechPanel, SpeechPanelWidget> {
  public:
    QtSpeechPanel(QWidget* form, const ControlLayout& layout, double twipsPerPixelX,
                  double twipsPerPixelY);
    ~QtSpeechPanel() override;

    void InitPanel(const std::string& folder, const PicturePtr& picture,
                   bool recognitionMode) override;
    // The level passes through unscaled; AudioStopped sets the same value to 0, so the last level
    // heard does not stay displayed.
    void ShowAudioLevel(float level) override { Panel().setLevel(level); }
    void AudioStopped() override { Panel().setLevel(0.0); }
    void BringToFront() override { widget_.BringToFront(); }

    // setSwitch moves a switch, while setOffered further down sets whether a part is available.
    // They are separate calls on the widget: SetSrMode(true) does not enable the part here, nor
    // does SetSrModeEnabled(false) turn the mode off here.
    void SetMicOn(bool on) override { Panel().setSwitch(SpeechPanelWidget::kMic, on); }
    bool MicOn() const override { return Panel().micOn(); }
    void SetSrMode(bool on) override { Panel().setSwitch(SpeechPanelWidget::kSrMode, on); }
    bool SrMode() const override { return Panel().srMode(); }
    void SetSrModeEnabled(bool enabled) override {
        Panel().setOffered(SpeechPanelWidget::kSrMode, enabled);
    }
    bool SrModeEnabled() const override { return Panel().srModeEnabled(); }
    void SetRecModeButEnabled(bool enabled) override {
        Panel().setOffered(SpeechPanelWidget::kRecMode, enabled);
    }
    bool RecModeButEnabled() const override { return Panel().recModeButEnabled(); }
    void SetPlayBackEnabled(bool enabled) override {
        Panel().setOffered(SpeechPanelWidget::kPlayback, enabled);
    }
    bool PlayBackEnabled() const override { return Panel().playBackEnabled(); }
    void SetShowFeedback(bool show) override { Panel().setShowFeedback(show); }
    bool ShowFeedback() const override { return Panel().showsFeedback(); }
    // Only a stored flag: setting it changes nothing on the widget. InitPanel also sets it to
    // true, so a false meant to last must be set after that call.
    void SetSrActive(bool active) override { srActive_ = active; }
    bool SrActive() const override { return srActive_; }
    void SetVisible(bool visible) override { widget_.SetVisible(visible); }
    bool Visible() const override { return widget_.Visible(); }

    // The number is handed on as it comes, with no range check here; InitPanel puts it back to 1.
    void SetSrStatus(std::int32_t status) override { Panel().setStatus(status); }
    std::int32_t SrStatus() const override { return Panel().status(); }
    void SetFeedbackText(const std::string& text) override;
    std::string FeedbackText() const override;

    void SetMicSwitchTT(const std::string& text) override;
    void SetPlaybackTT(const std::string& text) override;
    void SetSrSwitchButTT(const std::string& text) override;
    void SetShowToolTip(bool show) override;
    void SetToolTipTime(std::int16_t time) override;
    void SetToolTipFontSize(std::int16_t size) override;
    void SetToolTipFontBold(bool bold) override;
    void SetToolTipForeColor(Color color) override;
    void SetToolTipShadowColor(Color color) override;
    void SetToolTipBackColor(Color color) override;
    void SetSrFeedbackFontName(const std::string& name) override;
    void SetSrFeedbackFontSize(float size) override;
    void SetSrFeedbackFontBold(bool bold) override;
    void SetSrFeedbackForeColor(Color color) override;
    void SetMouseIcon(const PicturePtr& icon) override;
    void SetMousePointer(std::int16_t pointer) override;

  private:
    // Every access to the widget's own settings goes through here. It returns a non-const
    // reference even from a const method, so getters and setters can share it, and it uses Alive()
    // because get() may give null.
    SpeechPanelWidget& Panel() const { return widget_.Alive(); }
    void ApplyToolTipStyle();
    void ApplyFeedbackStyle();

    // One entry for each signal connected in the constructor; a connection added there without
    // being stored here would outlast the `this` it captured.
    std::vector<QMetaObject::Connection> connections_;
    bool srActive_ = false;
    // Its colours are already converted to QColor, unlike feedbackColor_, which is converted each
    // time the feedback style is applied.
    ToolTipStyle toolTipStyle_;
    // These four values make up the feedback style and reach the widget only through
    // ApplyFeedbackStyle, so code that changes one must call it afterwards.
    std::string feedbackFontName_;
    float feedbackFontSize_ = 0.0f;
    bool feedbackFontBold_ = false;
    Color feedbackColor_ = 0;
    // Kept together with mousePointer_ because setting either one works out the cursor from both.
    PicturePtr mouseIcon_;
    std::int16_t mousePointer_ = 0;
};

}  // namespace drillbook::platform
