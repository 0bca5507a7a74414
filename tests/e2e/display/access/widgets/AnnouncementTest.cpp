// What a screen reader is told as the custom-painted controls change: a switch turned, the
// feedback line, a button going down, an answer's verdict. The events reach Qt's
// accessibility bridge only while one is on, so these run on a display with a screen
// reader's session bus.
#include <gtest/gtest.h>

#include <QAccessible>

#include <string>
#include <vector>

#include "AccessibilityRecorder.h"
#include "ReaderFixtures.h"
#include "platform/qt/ChoiceButtonWidget.h"

namespace drillbook::platform {
namespace {

using namespace testing;

class SpeechPanelAnnouncementTest : public SpeechPanelReaderTest {
  protected:
    AccessibilityRecorder recorder;
};

// Turning a switch, by the program or by the learner's Press action, tells the reader of
// the new state; the feedback line is read out at once (an alert), and a cleared line is
// renamed without an alert.
TEST_F(SpeechPanelAnnouncementTest, SwitchesAndFeedbackAreAnnounced) {
    std::vector<bool> mic;
    panel.events.MicSwitchChanged = [&mic](bool on) { mic.push_back(on); };
    panel.SetShowFeedback(true);
    recorder.Clear();
    panel.SetMicOn(true);
    Part(0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(mic, std::vector<bool>{false});
    EXPECT_EQ(recorder.Count(QAccessible::StateChanged, "Microphone"), 2);

    panel.SetFeedbackText("Not Understood");
    EXPECT_EQ(recorder.Count(QAccessible::Alert, "Not Understood"), 1);
    EXPECT_EQ(recorder.Count(QAccessible::NameChanged, "Not Understood"), 1);
    panel.SetFeedbackText("");
    EXPECT_EQ(recorder.Count(QAccessible::NameChanged, ""), 1);
    EXPECT_EQ(recorder.Count(QAccessible::Alert, ""), 0);
}

// Checking a box or choosing a set tells the reader of the new state.
TEST_F(PanelReaderTest, AButtonGoingDownOrUpIsAnnounced) {
    AccessibilityRecorder recorder;
    panel.SetButtonState("btnSet1", ButtonState::Down, true);
    panel.SetButtonState("btnSet1", ButtonState::Up, true);
    ASSERT_EQ(recorder.Count(QAccessible::StateChanged, "Set 1"), 2);
    EXPECT_TRUE(recorder.Events()[0].state.pressed);
    EXPECT_FALSE(recorder.Events()[1].state.pressed);
}

// A judged answer's verdict, which its colours show, is its description and is read out at
// once; the verdict undone leaves no description.
TEST(ChoiceButtonReaderTest, AVerdictIsDescribedAndAnnounced) {
    InstallAccessibleControls();
    HostWidget host;
    ChoiceButtonWidget button(&host);
    button.setCaption("At the\nstation");
    button.show();
    AccessibilityRecorder recorder;
    button.setVerdict("Wrong answer");
    EXPECT_EQ(Accessible(&button)->text(QAccessible::Description), "Wrong answer");
    EXPECT_EQ(recorder.Count(QAccessible::Alert, "At the station"), 1);
    ASSERT_FALSE(recorder.Events().empty());
    EXPECT_EQ(recorder.Events().back().description, "Wrong answer");
    button.setVerdict(QString());
    EXPECT_EQ(Accessible(&button)->text(QAccessible::Description), "");
    EXPECT_EQ(recorder.Count(QAccessible::Alert, "At the station"), 1);
    EXPECT_EQ(recorder.Count(QAccessible::DescriptionChanged, "At the station"), 2);
}

}  // namespace
}  // namespace drillbook::platform
