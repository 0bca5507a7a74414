/*
 * Joins the control's interface to a SpeechPanelWidget in both directions. Signals from the widget
 * are raised as the control's events through GuardedRaise, while calls from the screen become
 * switch positions, tool tips, fonts and cursors on the widget. The style setters share one
 * pattern: each changes a kept value and then hands the complete style over again, so they may be
 * called in any order.
 */
#include "platform/qt/QtSpeechPanel.h"

#include "platform/qt/ColorConversion.h"
#include "platform/qt/FontCatalog.h"
#include "platform/qt/GuardedRaise.h"
#include "platform/qt/IconCursor.h"
#include "platform/qt/MicrophoneFollower.h"
#include "platform/qt/MicrophonePresence.h"
#include "platform/qt/PictureConversion.h"

namespace drillbook::platform {

// The closing pair of 1.0 makes one unit of geometry one pixel; a control placed in twips, such as
// QtVideoPlayer, passes twipsPerPixelX and twipsPerPixelY there instead.
QtSpeechPanel::QtSpeechPanel(QWidget* form, const ControlLayout& layout, double twipsPerPixelX,
                             double twipsPerPixelY)
    : PlacedControl(new SpeechPanelWidget(form), layout, twipsPerPixelX, twipsPerPixelY, 1.0, 1.0) {
    SpeechPanelWidget* panel = widget_.get();
    const std::string& name = layout.name;
    // The lambdas hold a raw `this` and are connected without a context object, so Qt will not cut
    // them when this control goes; each connection is therefore kept for the destructor. The name
    // is captured by value because `layout` is only a reference and may be gone when a signal
    // arrives.
    connections_.push_back(
        QObject::connect(panel, &SpeechPanelWidget::micSwitchChanged, [this, name](bool on) {
            GuardedRaise(name, "MicSwitchChanged", events.MicSwitchChanged, on);
        }));
    connections_.push_back(
        QObject::connect(panel, &SpeechPanelWidget::recModeSwitchedOn, [this, name](bool on) {
            GuardedRaise(name, "RecModeSwitchedOn", events.RecModeSwitchedOn, on);
        }));
    connections_.push_back(
        QObject::connect(panel, &SpeechPanelWidget::srModeSwitchedOn, [this, name](bool on) {
            GuardedRaise(name, "SrModeSwitchedOn", events.SrModeSwitchedOn, on);
        }));
    connections_.push_back(QObject::connect(
        panel, &SpeechPanelWidget::playBackClicked,
        [this, name] { GuardedRaise(name, "PlayBackClicked", events.PlayBackClicked); }));
    // The switch follows the microphone that the form's recogniser captures from.
    if (form != nullptr) new MicrophoneFollower(*panel, MicrophonePresence::Of(*form));
    // Hands the widget the initial values of the kept styles, so that it matches them before any
    // setter has been called.
    ApplyToolTipStyle();
    ApplyFeedbackStyle();
}

// Runs before the base class lets go of its widget_ member, so a signal sent while the widget is
// torn down no longer reaches this object. Disconnecting is harmless if the widget went first:
// QObject::disconnect then just returns false.
QtSpeechPanel::~QtSpeechPanel() {
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
}

// Resets the modes, status and level, and leaves the microphone switch, the feedback text and the
// styles as they were. The folder is not used.
void QtSpeechPanel::InitPanel(const std::string& /*folder*/, const PicturePtr& picture,
                              bool recognitionMode) {
    SpeechPanelWidget& panel = Panel();
    panel.setBackdrop(ToQImage(picture));
    panel.setSwitch(SpeechPanelWidget::kSrMode, recognitionMode);
    // A panel tied anew to the recogniser starts out of record mode, as nothing records yet.
    panel.setSwitch(SpeechPanelWidget::kRecMode, false);
    panel.setStatus(1);
    panel.setLevel(0.0);
    // The panel is now tied to a connected recogniser.
    srActive_ = true;
}

// QString::fromStdString reads the bytes as UTF-8, and FeedbackText gives UTF-8 back.
void QtSpeechPanel::SetFeedbackText(const std::string& text) {
    Panel().setFeedbackText(QString::fromStdString(text));
}

std::string QtSpeechPanel::FeedbackText() const { return Panel().feedbackText().toStdString(); }

void QtSpeechPanel::SetMicSwitchTT(const std::string& text) {
    Panel().setPartToolTip(SpeechPanelWidget::kMic, QString::fromStdString(text));
}
void QtSpeechPanel::SetPlaybackTT(const std::string& text) {
    Panel().setPartToolTip(SpeechPanelWidget::kPlayback, QString::fromStdString(text));
}
void QtSpeechPanel::SetSrSwitchButTT(const std::string& text) {
    Panel().setPartToolTip(SpeechPanelWidget::kSrMode, QString::fromStdString(text));
}

void QtSpeechPanel::SetShowToolTip(bool show) {
    toolTipStyle_.show = show;
    ApplyToolTipStyle();
}
void QtSpeechPanel::SetToolTipTime(std::int16_t time) {
    toolTipStyle_.SetDuration(time);
    ApplyToolTipStyle();
}
// Points go through ToolTipStyle's own setter, as the duration does, whereas the flags and colours
// are written straight into its fields.
void QtSpeechPanel::SetToolTipFontSize(std::int16_t size) {
    toolTipStyle_.SetFontPoints(size);
    ApplyToolTipStyle();
}
void QtSpeechPanel::SetToolTipFontBold(bool bold) {
    toolTipStyle_.fontBold = bold;
    ApplyToolTipStyle();
}
void QtSpeechPanel::SetToolTipForeColor(Color color) {
    toolTipStyle_.foreColor = ToQColor(color);
    ApplyToolTipStyle();
}
void QtSpeechPanel::SetToolTipShadowColor(Color color) {
    toolTipStyle_.shadowColor = ToQColor(color);
    ApplyToolTipStyle();
}
void QtSpeechPanel::SetToolTipBackColor(Color color) {
    toolTipStyle_.backColor = ToQColor(color);
    ApplyToolTipStyle();
}
// The widget's tool tip takes the style as a whole, so setting size, bold and colour one after
// another applies it three times, each time with the values set so far.
void QtSpeechPanel::ApplyToolTipStyle() { Panel().toolTip().setStyle(toolTipStyle_); }

void QtSpeechPanel::SetSrFeedbackFontName(const std::string& name) {
    feedbackFontName_ = name;
    ApplyFeedbackStyle();
}
void QtSpeechPanel::SetSrFeedbackFontSize(float size) {
    feedbackFontSize_ = size;
    ApplyFeedbackStyle();
}
void QtSpeechPanel::SetSrFeedbackFontBold(bool bold) {
    feedbackFontBold_ = bold;
    ApplyFeedbackStyle();
}
void QtSpeechPanel::SetSrFeedbackForeColor(Color color) {
    feedbackColor_ = color;
    ApplyFeedbackStyle();
}
// Font and colour travel in one call, so a change of colour alone also asks FontCatalog for the
// font again.
void QtSpeechPanel::ApplyFeedbackStyle() {
    Panel().setFeedbackStyle(FontCatalog::Font(QString::fromStdString(feedbackFontName_),
                                               feedbackFontSize_, feedbackFontBold_),
                             ToQColor(feedbackColor_));
}

// The cursor depends on both the pointer number and the icon, so this setter and SetMousePointer
// each pass the pair; whichever comes second completes it.
void QtSpeechPanel::SetMouseIcon(const PicturePtr& icon) {
    mouseIcon_ = icon;
    ApplyControlCursor(Panel(), mousePointer_, mouseIcon_);
}
void QtSpeechPanel::SetMousePointer(std::int16_t pointer) {
    mousePointer_ = pointer;
    ApplyControlCursor(Panel(), mousePointer_, mouseIcon_);
}

}  // namespace drillbook::platform
