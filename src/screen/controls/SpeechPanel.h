/*
 * Defines the abstract boundary between the exercise screen and the control that shows the
 * learner's speech switches. User actions come out through the callbacks in events, which
 * frmDrillbook connects, and the screen answers through the setters. Sound is captured by a
 * SpeechRecognizer, whose progress the screen copies here as status, level and text. Some getters
 * steer the screen's handlers, so they must reflect the latest setter call at once.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "screen/controls/ControlTypes.h"
#include "screen/controls/Picture.h"

namespace drillbook {

// Each callback is an empty std::function until frmDrillbook::ConnectEvents assigns it, and
// calling an empty one throws std::bad_function_call.
struct SpeechPanelEvents {
    std::function<void()> PlayBackClicked;
    // On puts the screen in speech mode 1 when SrMode() is true and 0 otherwise; off stops the
    // recogniser and gives mode 2.
    std::function<void(bool bOn)> MicSwitchChanged;
    std::function<void(bool bOn)> SrModeSwitchedOn;
    std::function<void(bool bOn)> RecModeSwitchedOn;
};

// The learner's speech switches (microphone, record mode, recognition mode), the playback
// button, a status light, a feedback line and a level meter. Geometry in pixels.
class SpeechPanel {
  public:
    virtual ~SpeechPanel() = default;

    SpeechPanelEvents events;

    virtual void InitPanel(const std::string& folder, const PicturePtr& picture,
                           bool recognitionMode) = 0;
    virtual void ShowAudioLevel(float level) = 0;
    virtual void AudioStopped() = 0;
    virtual void BringToFront() = 0;

    virtual void SetMicOn(bool on) = 0;
    virtual bool MicOn() const = 0;
    // SpeechPanel_RecModeSwitchedOn can set this to true and read SrMode() back in the same call
    // to decide whether to load phrases.
    virtual void SetSrMode(bool on) = 0;
    virtual bool SrMode() const = 0;
    virtual void SetSrModeEnabled(bool enabled) = 0;
    virtual bool SrModeEnabled() const = 0;
    virtual void SetRecModeButEnabled(bool enabled) = 0;
    virtual bool RecModeButEnabled() const = 0;
    virtual void SetPlayBackEnabled(bool enabled) = 0;
    virtual bool PlayBackEnabled() const = 0;
    virtual void SetShowFeedback(bool show) = 0;
    virtual bool ShowFeedback() const = 0;
    virtual void SetSrActive(bool active) = 0;
    virtual bool SrActive() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;

    // 1 stopped, 2 recording finished, 3 capturing, 4 speech heard.
    virtual void SetSrStatus(std::int32_t status) = 0;
    // The recognition switch restarts capture only while this returns 3; once speech has set it to
    // 4, the running capture is left alone.
    virtual std::int32_t SrStatus() const = 0;
    virtual void SetFeedbackText(const std::string& text) = 0;
    virtual std::string FeedbackText() const = 0;

    virtual void SetMicSwitchTT(const std::string& text) = 0;
    virtual void SetPlaybackTT(const std::string& text) = 0;
    virtual void SetSrSwitchButTT(const std::string& text) = 0;
    virtual void SetShowToolTip(bool show) = 0;
    virtual void SetToolTipTime(std::int16_t time) = 0;
    virtual void SetToolTipFontSize(std::int16_t size) = 0;
    virtual void SetToolTipFontBold(bool bold) = 0;
    virtual void SetToolTipForeColor(Color color) = 0;
    virtual void SetToolTipShadowColor(Color color) = 0;
    virtual void SetToolTipBackColor(Color color) = 0;
    virtual void SetSrFeedbackFontName(const std::string& name) = 0;
    virtual void SetSrFeedbackFontSize(float size) = 0;
    virtual void SetSrFeedbackFontBold(bool bold) = 0;
    virtual void SetSrFeedbackForeColor(Color color) = 0;
    virtual void SetMouseIcon(const PicturePtr& icon) = 0;
    virtual void SetMousePointer(std::int16_t pointer) = 0;

    virtual void SetLeft(std::int32_t left) = 0;
    virtual std::int32_t Left() const = 0;
    virtual void SetTop(std::int32_t top) = 0;
    virtual std::int32_t Top() const = 0;
    virtual void SetWidth(std::int32_t width) = 0;
    virtual std::int32_t Width() const = 0;
    virtual void SetHeight(std::int32_t height) = 0;
    virtual std::int32_t Height() const = 0;
};

}  // namespace drillbook
