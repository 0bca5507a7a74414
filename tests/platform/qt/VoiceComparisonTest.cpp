// The voice comparison's widget on speech synthesised with espeak-ng: hidden until its first
// comparison, then two contours in the two voices' colours, a summary for a screen reader,
// the recording read as it was when the comparison was asked for, and either voice asked for
// again by key or click.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <fstream>
#include <string>

#include "IntonedSpeech.h"
#include "QtTestSupport.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/QtVoiceComparison.h"

namespace drillbook::platform::testing {
namespace {

using drillbook::testing::Intonation;
using drillbook::testing::kHomeToday;
using drillbook::testing::SpeakIntoned;

constexpr Color kModel = 0x0000C0;   // rgb(192,0,0)
constexpr Color kAnswer = 0x00A000;  // rgb(0,160,0)
constexpr Color kBack = 0xFFFFFF;

class VoiceComparisonWidgetTest : public ::testing::Test {
  protected:
    VoiceComparisonWidgetTest() {
        form_.resize(400, 300);
        control_.SetColors(kModel, kAnswer, kBack);
        control_.events.ReplayModelClicked = [this] { asked_ += "model "; };
        control_.events.ReplayAnswerClicked = [this] { asked_ += "answer "; };
    }
    std::string Say(const char* name, Intonation intonation, int pitch) {
        const std::string file = scratch_.File(name);
        EXPECT_TRUE(SpeakIntoned(kHomeToday, intonation, pitch, 150, file));
        return file;
    }
    VoiceComparisonWidget& View() { return *control_.Widget(); }
    // Waits until the comparison has come back to the widget; false after 20 s.
    bool Arrived() {
        QElapsedTimer waited;
        waited.start();
        while (!View().voices() && waited.elapsed() < 20000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return View().voices().has_value();
    }

    Scratch scratch_;
    QWidget form_;
    QtVoiceComparison control_{&form_, ControlLayout("VoiceView", 300, 450, 4500, 1800), 15.0,
                               15.0};
    std::string asked_;
};

TEST_F(VoiceComparisonWidgetTest, ItShowsBothContoursInTheirColoursOnceTheComparisonIsReady) {
    EXPECT_TRUE(View().isHidden());
    EXPECT_EQ(View().geometry(), QRect(20, 30, 300, 120));
    control_.Compare(Say("model.wav", Intonation::Falling, 30),
                     Say("mine.wav", Intonation::Rising, 30), "You are going home today");
    ASSERT_TRUE(Arrived());
    EXPECT_FALSE(View().isHidden());
    const QImage shot = Shot(View());
    const QRect top(0, 0, shot.width(), shot.height() / 2);
    const QRect bottom(0, shot.height() / 2, shot.width(), shot.height() / 2);
    EXPECT_GT(CountColor(shot, top, ToQColor(kModel)), 100);
    EXPECT_EQ(CountColor(shot, bottom, ToQColor(kModel)), 0);
    EXPECT_GT(CountColor(shot, bottom, ToQColor(kAnswer)), 100);
    EXPECT_EQ(CountColor(shot, top, ToQColor(kAnswer)), 0);
}

TEST_F(VoiceComparisonWidgetTest, AScreenReaderIsToldBothLengthsAndWhichWayEachVoiceEnded) {
    control_.Compare(Say("model.wav", Intonation::Falling, 30),
                     Say("mine.wav", Intonation::Rising, 50), "You are going home today");
    ASSERT_TRUE(Arrived());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&View());
    ASSERT_NE(accessible, nullptr);
    const std::string description = accessible->text(QAccessible::Description).toStdString();
    EXPECT_EQ(description.rfind("Your answer: ", 0), 0u) << description;
    EXPECT_NE(description.find("your pitch rose at the end, the model's fell"), std::string::npos)
        << description;
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
}

TEST_F(VoiceComparisonWidgetTest, TheRecordingIsReadAsItWasWhenTheComparisonWasAskedFor) {
    const std::string recording = Say("mine.wav", Intonation::Rising, 30);
    control_.Compare(Say("model.wav", Intonation::Falling, 30), recording, "");
    // Capture starts again at once and writes the file anew.
    std::ofstream(recording, std::ios::trunc | std::ios::binary) << "not a sound any more";
    ASSERT_TRUE(Arrived());
    EXPECT_GT(View().voices()->learner.Seconds(), 1.0);
}

TEST_F(VoiceComparisonWidgetTest, TheLearnerAsksForEitherVoiceByKeyOrByClick) {
    control_.Compare(Say("model.wav", Intonation::Falling, 30),
                     Say("mine.wav", Intonation::Rising, 30), "");
    ASSERT_TRUE(Arrived());
    EXPECT_TRUE(View().focusPolicy() & Qt::TabFocus);
    PressKey(View(), Qt::Key_M);
    PressKey(View(), Qt::Key_Y);
    Click(View(), QPoint(150, 10));
    Click(View(), QPoint(150, 110));
    EXPECT_EQ(asked_, "model answer model answer ");
}

}  // namespace
}  // namespace drillbook::platform::testing
