/*
 * Simulates the speech panel in both directions. The screen sets properties and calls methods,
 * which end up in public fields for the test to inspect; the test plays the learner through the
 * Flip and Press helpers, which raise the panel's events to the screen. Both sides share the same
 * fields, so a switch flipped by the learner is what the screen reads back. Setting a switch
 * through a property does not raise its event here.
 */
#pragma once

#include <optional>
#include <string>

#include "fakes/FakeControl.h"
#include "screen/controls/ControlLayout.h"
#include "screen/controls/SpeechPanel.h"

namespace drillbook::fakes {

// The speech panel; geometry in pixels. The Flip... helpers act as the learner: they change
// the switch the panel owns, then raise its event.
class FakeSpeechPanel : public FakeControl<SpeechPanel> {
  public:
    // Holds the arguments of InitPanel together, so a test can check them as one value.
    struct Init {
        std::string folder;
        PicturePtr picture;
        bool recognitionMode;
    };

    // `pixelLayout`: the designed geometry already in pixels.
    FakeSpeechPanel(CallLog& log, const ControlLayout& pixelLayout)
        : FakeControl(log, pixelLayout), visible(pixelLayout.visible) {}

    void FlipMic(bool on) {
        // The field changes before the event is raised, so a handler that asks MicOn already gets
        // the new position. It is assigned directly, not through Store, because the learner and
        // not the screen makes this change.
        micOn = on;
        Event("MicSwitchChanged", on);
        Raise(events.MicSwitchChanged, on);
    }
    void FlipSrMode(bool on) {
        // Same order as in FlipMic: a handler that reads SrMode sees the new mode. The flip goes
        // through even when srModeEnabled is false.
        srMode = on;
        Event("SrModeSwitchedOn", on);
        Raise(events.SrModeSwitchedOn, on);
    }
    // Changes no field, since the panel keeps no recording mode here; the new position reaches the
    // screen only as the event's argument. recModeButEnabled is not consulted.
    void FlipRecMode(bool on) {
        Event("RecModeSwitchedOn", on);
        Raise(events.RecModeSwitchedOn, on);
    }
    // Raises the event whatever playBackEnabled says, so a test about a disabled button has to
    // check that field itself.
    void PressPlayBack() {
        Event("PlayBackClicked");
        Raise(events.PlayBackClicked);
    }

    void InitPanel(const std::string& folder, const PicturePtr& picture,
                   bool recognitionMode) override {
        Call("InitPanel", folder, picture, recognitionMode);
        // A second call replaces the earlier arguments, so init shows the latest ones, while the
        // log is the place to look for the earlier calls.
        init = Init{folder, picture, recognitionMode};
        srActive = true;  // the panel is tied to a connected recogniser from here on
    }
    void ShowAudioLevel(float level) override {
        Call("ShowAudioLevel", level);
        // Keeps just the latest level.
        audioLevel = level;
    }
    // Leaves audioLevel as it was, so after a stop the field still holds the last level shown.
    void AudioStopped() override { Call("AudioStopped"); }
    void BringToFront() override { Call("BringToFront"); }

    void SetMicOn(bool value) override { Store("MicOn", micOn, value); }
    bool MicOn() const override { return Read("MicOn", micOn); }
    void SetSrMode(bool value) override { Store("SrMode", srMode, value); }
    bool SrMode() const override { return Read("SrMode", srMode); }
    void SetSrModeEnabled(bool value) override { Store("SrModeEnabled", srModeEnabled, value); }
    bool SrModeEnabled() const override { return Read("SrModeEnabled", srModeEnabled); }
    void SetRecModeButEnabled(bool value) override {
        Store("RecModeButEnabled", recModeButEnabled, value);
    }
    bool RecModeButEnabled() const override { return Read("RecModeButEnabled", recModeButEnabled); }
    void SetPlayBackEnabled(bool value) override {
        Store("PlayBackEnabled", playBackEnabled, value);
    }
    bool PlayBackEnabled() const override { return Read("PlayBackEnabled", playBackEnabled); }
    void SetShowFeedback(bool value) override { Store("ShowFeedback", showFeedback, value); }
    bool ShowFeedback() const override { return Read("ShowFeedback", showFeedback); }
    void SetSrActive(bool value) override { Store("SrActive", srActive, value); }
    bool SrActive() const override { return Read("SrActive", srActive); }
    void SetVisible(bool value) override { Store("Visible", visible, value); }
    bool Visible() const override { return Read("Visible", visible); }
    void SetSrStatus(std::int32_t value) override { Store("SrStatus", srStatus, value); }
    std::int32_t SrStatus() const override { return Read("SrStatus", srStatus); }
    void SetFeedbackText(const std::string& value) override {
        Store("FeedbackText", feedbackText, value);
    }
    std::string FeedbackText() const override { return Read("FeedbackText", feedbackText); }

    void SetMicSwitchTT(const std::string& value) override {
        Store("MicSwitchTT", micSwitchTT, value);
    }
    void SetPlaybackTT(const std::string& value) override {
        Store("PlaybackTT", playbackTT, value);
    }
    void SetSrSwitchButTT(const std::string& value) override {
        Store("SrSwitchButTT", srSwitchButTT, value);
    }
    void SetShowToolTip(bool value) override { Store("ShowToolTip", showToolTip, value); }
    void SetToolTipTime(std::int16_t value) override { Store("ToolTipTime", toolTipTime, value); }
    void SetToolTipFontSize(std::int16_t value) override {
        Store("ToolTipFontSize", toolTipFontSize, value);
    }
    void SetToolTipFontBold(bool value) override {
        Store("ToolTipFontBold", toolTipFontBold, value);
    }
    void SetToolTipForeColor(Color value) override {
        Store("ToolTipForeColor", toolTipForeColor, value);
    }
    void SetToolTipShadowColor(Color value) override {
        Store("ToolTipShadowColor", toolTipShadowColor, value);
    }
    void SetToolTipBackColor(Color value) override {
        Store("ToolTipBackColor", toolTipBackColor, value);
    }
    void SetSrFeedbackFontName(const std::string& value) override {
        Store("SrFeedbackFontName", srFeedbackFontName, value);
    }
    void SetSrFeedbackFontSize(float value) override {
        Store("SrFeedbackFontSize", srFeedbackFontSize, value);
    }
    void SetSrFeedbackFontBold(bool value) override {
        Store("SrFeedbackFontBold", srFeedbackFontBold, value);
    }
    void SetSrFeedbackForeColor(Color value) override {
        Store("SrFeedbackForeColor", srFeedbackForeColor, value);
    }
    void SetMouseIcon(const PicturePtr& value) override { Store("MouseIcon", mouseIcon, value); }
    void SetMousePointer(std::int16_t value) override {
        Store("MousePointer", mousePointer, value);
    }

    // Empty until InitPanel is called, which lets a test tell a panel that was never initialised
    // from one given an empty folder and no picture.
    std::optional<Init> init;
    float audioLevel = 0.0f;
    // All switches start off. srActive also turns true in InitPanel, so a test that presets it to
    // false must do so after that call.
    bool micOn = false, srMode = false, srModeEnabled = false, recModeButEnabled = false,
         playBackEnabled = false, showFeedback = false, srActive = false;
    // Set from the layout by the constructor, hence no default here.
    bool visible;
    std::int32_t srStatus = 0;
    std::string feedbackText;
    // These properties have setters but no getters here. Being optional, they separate "never set"
    // from a value that happens to be empty, false or 0: after SetToolTipFontBold(false) the field
    // holds false, before it the field holds nothing.
    std::optional<std::string> micSwitchTT, playbackTT, srSwitchButTT, srFeedbackFontName;
    std::optional<bool> showToolTip, toolTipFontBold, srFeedbackFontBold;
    std::optional<std::int16_t> toolTipTime, toolTipFontSize;
    std::optional<Color> toolTipForeColor, toolTipShadowColor, toolTipBackColor,
        srFeedbackForeColor;
    std::optional<float> srFeedbackFontSize;
    PicturePtr mouseIcon;
    std::int16_t mousePointer = 0;
};

}  // namespace drillbook::fakes
