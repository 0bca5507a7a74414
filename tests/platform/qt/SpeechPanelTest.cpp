/*
 * Drives a speech panel in a shown window through its setters, clicks, a key press and the
 * microphone's signals, then checks it from outside: the events it raises, its getters and
 * properties, the pixels it paints and what a screen reader finds. The fixture turns the panel's
 * callbacks into strings in one list, so a test compares both which events came and in what order.
 * The parameterised test at the end reuses that fixture, plays a row of steps one at a time and
 * compares the state they leave.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>

#include <ostream>
#include <string>
#include <vector>

#include "QtTestSupport.h"
#include "platform/qt/AccessibleSpeechPart.h"
#include "platform/qt/MicrophonePresence.h"
#include "platform/qt/QtSpeechPanel.h"

namespace drillbook::platform {
namespace {

using namespace testing;

// The panel at 160 x 60 pixels in a shown window, with a record of its events.
class SpeechPanelTest : public ::testing::Test {
  protected:
    // The size is given in units of 15 to the pixel: 2400 / 15 = 160 wide and 900 / 15 = 60 high.
    SpeechPanelTest() : panel(&host, ControlLayout("SpeechPanel", 0, 0, 2400, 900), 15, 15) {
        panel.events.MicSwitchChanged = [this](bool on) { Record("mic", on); };
        panel.events.RecModeSwitchedOn = [this](bool on) { Record("rec", on); };
        panel.events.SrModeSwitchedOn = [this](bool on) { Record("sr", on); };
        panel.events.PlayBackClicked = [this] { events.push_back("playback"); };
    }
    // Joins the switch and its new state into one string, so "mic" turned on is kept as "mic+" and
    // turned off as "mic-".
    void Record(const char* what, bool on) {
        events.push_back(std::string(what) + (on ? "+" : "-"));
    }
    // Asks the widget where the part lies, so the tests hold no coordinates of their own and
    // follow a change of layout.
    void ClickPart(const char* part) {
        Click(Widget(), Widget().partRect(QString::fromLatin1(part)).center());
    }
    SpeechPanelWidget& Widget() { return *panel.Widget(); }

    // Declared before the panel because members are built in order and destroyed in reverse: the
    // panel needs its host from construction to destruction.
    HostWidget host;
    QtSpeechPanel panel;
    std::vector<std::string> events;
};

TEST_F(SpeechPanelTest, SwitchesFlipAndReportTheirNewStateWhenTheLearnerUsesThem) {
    panel.SetPlayBackEnabled(true);
    // The microphone comes twice, on and then off again, so it ends off while the other two
    // switches, clicked once, stay on.
    for (const char* part : {"mic", "srmode", "recmode", "playback", "mic"}) ClickPart(part);
    EXPECT_EQ(events, (std::vector<std::string>{"mic+", "sr+", "rec+", "playback", "mic-"}));
    EXPECT_FALSE(panel.MicOn());
    EXPECT_TRUE(panel.SrMode());
    EXPECT_TRUE(Widget().property("recMode").toBool());
}

TEST_F(SpeechPanelTest, PartsThatAreNotOfferedAndSettingsFromTheProgramRaiseNothing) {
    panel.SetSrModeEnabled(false);
    panel.SetRecModeButEnabled(false);
    panel.SetPlayBackEnabled(false);
    for (const char* part : {"srmode", "recmode", "playback"}) ClickPart(part);
    panel.SetMicOn(true);
    panel.SetSrMode(true);
    // Checked before the key press, so an empty list covers both the clicks on parts not offered
    // and the two setters.
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(panel.MicOn());
    EXPECT_FALSE(panel.SrModeEnabled());
    EXPECT_FALSE(Widget().property("playBackEnabled").toBool());
    // The keyboard reaches the offered parts too.
    PressKey(Widget(), Qt::Key_Space);
    // Space works the microphone switch, which SetMicOn(true) had left on, so the one event is a
    // turn to off.
    EXPECT_EQ(events, std::vector<std::string>{"mic-"});
}

TEST_F(SpeechPanelTest, TheStatusLightShowsEachStatusInItsOwnColour) {
    const QPoint light = Widget().partRect("light").center();
    std::vector<QRgb> colors;
    for (std::int32_t status = 1; status <= 4; ++status) {
        panel.SetSrStatus(status);
        EXPECT_EQ(panel.SrStatus(), status);
        const QRgb color = PixelAt(Widget(), light).rgb();
        // Compares with the colours of the earlier statuses: nothing for status 1, three colours
        // for status 4.
        EXPECT_EQ(std::count(colors.begin(), colors.end(), color), 0) << status;
        colors.push_back(color);
    }
}

TEST_F(SpeechPanelTest, TheLevelMeterFillsWithTheLevelAndEmptiesWhenAudioStops) {
    // Counts exact matches of the meter's green over the whole panel, so no other part may be
    // painted in that colour.
    const auto filled = [this] {
        const QImage shot = Shot(Widget());
        return CountColor(shot, shot.rect(), QColor(40, 170, 60));
    };
    panel.ShowAudioLevel(50);
    const int half = filled();
    panel.ShowAudioLevel(100);
    EXPECT_GT(half, 0);
    // Level 100 must fill about twice what level 50 does; with 100 pixels at half, anything from
    // 178 to 222 passes.
    EXPECT_NEAR(filled(), 2 * half, half / 5 + 2);
    panel.AudioStopped();
    EXPECT_EQ(filled(), 0);
}

TEST_F(SpeechPanelTest, TheFeedbackLineShowsItsTextInTheFeedbackColourWhenShown) {
    // Red is in the lowest byte of this number: 0x0000FF is looked for below as QColor(255, 0, 0).
    panel.SetSrFeedbackForeColor(0x0000FF);
    panel.SetSrFeedbackFontSize(9);
    panel.SetFeedbackText("Not Understood");
    EXPECT_EQ(panel.FeedbackText(), "Not Understood");
    // Setting the text alone must paint no red pixel; the line appears only after
    // SetShowFeedback(true).
    EXPECT_TRUE(BoundsOf(Shot(Widget()), QColor(255, 0, 0)).isEmpty());
    panel.SetShowFeedback(true);
    EXPECT_FALSE(BoundsOf(Shot(Widget()), QColor(255, 0, 0)).isEmpty());
}

TEST_F(SpeechPanelTest, InitPanelTiesThePanelToTheRecogniserInTheGivenMode) {
    EXPECT_FALSE(panel.SrActive());
    panel.InitPanel("/lesson/scripts", nullptr, true);
    EXPECT_TRUE(panel.SrActive());
    EXPECT_TRUE(panel.SrMode());
    EXPECT_EQ(panel.SrStatus(), 1);
    panel.SetSrActive(false);
    EXPECT_FALSE(panel.SrActive());
}

// The microphone that the form's recogniser captures from goes and comes back, while the
// learner works the switch and the window takes input or not: what the switch raises, how it
// stands, what the feedback line says and what a screen reader reads of both.
struct MicrophoneSteps {
    // Also becomes the last part of the test's name, so it must be unique and hold only letters
    // and digits.
    const char* name;
    // "mic": the learner clicks the switch; "lost", "back": the recogniser tells of the
    // microphone; "busy", "idle": the window stops and starts taking input.
    std::vector<const char*> steps;
    std::vector<std::string> events;
    bool micOn;
    const char* feedback;
};

// Found by GoogleTest through the argument's type, so a failure shows the row's name and not its
// bytes.
void PrintTo(const MicrophoneSteps& row, std::ostream* out) { *out << row.name; }

class MicrophoneFollowed : public SpeechPanelTest,
                           public ::testing::WithParamInterface<MicrophoneSteps> {};

TEST_P(MicrophoneFollowed, TheSwitchShowsTheMicrophoneAndTheLearnersChoiceStands) {
    const MicrophoneSteps& row = GetParam();
    MicrophonePresence& presence = MicrophonePresence::Of(host);
    // The copy into a std::string makes the comparisons below compare text; two const char* would
    // compare addresses.
    for (const std::string step : row.steps) {
        if (step == "mic") ClickPart("mic");
        if (step == "lost") emit presence.lost();
        if (step == "back") emit presence.back();
        if (step == "busy" || step == "idle") host.setEnabled(step == "idle");
        // Lets work queued by this step run before the next one, so the order of the steps is
        // kept.
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(events, row.events);
    EXPECT_EQ(panel.MicOn(), row.micOn);
    EXPECT_EQ(panel.FeedbackText(), row.feedback);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&Widget());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->child(SpeechPanelWidget::kMic)->state().checked, row.micOn);
    EXPECT_EQ(reader->child(AccessibleSpeechPart::kFeedback)->text(QAccessible::Name),
              QString::fromLatin1(row.feedback));
}

// In the row where the learner switches off, "lost" forces mic-, the two clicks give mic+ and
// mic-, and "back" then adds nothing because the last choice was off. In the last row but one, the
// busy window delays the changes but both mic- and mic+ are still reported.
INSTANTIATE_TEST_SUITE_P(
    Microphone, MicrophoneFollowed,
    ::testing::Values(
        MicrophoneSteps{"GoneWhileOnIsTurnedOffAndOnAgainWhenBack",
                        {"mic", "lost", "back"},
                        {"mic+", "mic-", "mic+"},
                        true,
                        ""},
        MicrophoneSteps{
            "GoneStaysOffAndSaysWhy", {"mic", "lost"}, {"mic+", "mic-"}, false, "No microphone"},
        MicrophoneSteps{"TurnedOnWhileGoneIsTurnedOffAgain",
                        {"mic", "lost", "mic", "lost"},
                        {"mic+", "mic-", "mic+", "mic-"},
                        false,
                        "No microphone"},
        MicrophoneSteps{"TurnedOffByTheLearnerStaysOffWhenBack",
                        {"mic", "lost", "mic", "mic", "back"},
                        {"mic+", "mic-", "mic+", "mic-"},
                        false,
                        ""},
        MicrophoneSteps{
            "StaysAsItIsWhileTheWindowTakesNoInput", {"mic", "busy", "lost"}, {"mic+"}, true, ""},
        MicrophoneSteps{"WaitsUntilTheWindowTakesInput",
                        {"mic", "busy", "lost", "back", "idle"},
                        {"mic+", "mic-", "mic+"},
                        true,
                        ""},
        MicrophoneSteps{"GoneWhileOffOnlySaysWhy", {"lost"}, {}, false, "No microphone"}),
    [](const ::testing::TestParamInfo<MicrophoneSteps>& info) { return info.param.name; });

}  // namespace
}  // namespace drillbook::platform
