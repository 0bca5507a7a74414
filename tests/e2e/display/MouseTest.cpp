#include <gtest/gtest.h>

#include "ScreenOnDisplay.h"

namespace drillbook::e2e {
namespace {

using MouseTest = ScreenOnDisplay;

// Inside a check box's border, where its tick shows: the border shows the pointer over it too.
QRect BoxInside(const QRect& checkBox) { return checkBox.adjusted(7, 7, -7, -7); }

// The mouse reaches every control of the screen where the person sees it: each click, a real
// X button press at the control's place, has its effect.
TEST_F(MouseTest, EveryControlTakesAClickWhereItIsSeen) {
    Start();
    Click(sample::kSet1);
    struct Row {
        const char* what;
        QRect control;
        const char* played;
    };
    const Row sounds[] = {
        {"the question", sample::kQuestion, "play \"audio/s1q1.wav\""},
        {"answer button 1", sample::kAnswers[0], "play \"audio/s1q1a"},
        {"answer button 2", sample::kAnswers[1], "play \"audio/s1q1a"},
        {"answer button 3", sample::kAnswers[2], "play \"audio/s1q1a"},
    };
    for (const Row& row : sounds) {
        SCOPED_TRACE(row.what);
        if (!ClickAndHear(row.control, row.played)) return;
    }
    // A check box's verdict ends with the answer timer, which puts the box back up.
    const QImage box = ToolShot().copy(BoxInside(sample::kCheckBoxes[0]));
    if (!ClickAndHear(sample::kCheckBoxes[0], "play \"audio/")) return;
    ASSERT_TRUE(WaitForShot([&](const QImage& shot) {
        return shot.copy(BoxInside(sample::kCheckBoxes[0])) == box;
    })) << "the check box stayed checked; "
        << SaveScreen();

    const QImage question = ToolShot().copy(sample::kQuestion);
    Click(sample::kNext);
    EXPECT_TRUE(WaitForShot(
        [&](const QImage& shot) { return shot.copy(sample::kQuestion) != question; }, 5000))
        << "Next did not bring the next question";
    EXPECT_TRUE(ClickAndHear(sample::kQuestion, "play \"audio/s1q2.wav\""));

    const QImage panel = ToolShot().copy(sample::kSpeechPanel);
    Click(sample::kSpeechPanel.topLeft() + QPoint(20, 10));  // the microphone switch
    EXPECT_TRUE(WaitForShot(
        [&](const QImage& shot) { return shot.copy(sample::kSpeechPanel) != panel; }, 5000))
        << "the microphone switch did not switch";

    Click(sample::kGlossary);
    EXPECT_TRUE(ExpectLogLine("ToolbarCommand \"Glossary\""));
    Click(sample::kHelp);
    EXPECT_TRUE(ExpectLogLine("ResourceCommand \"Help\" 2"));
    Click(sample::kMainMenu);
    EXPECT_TRUE(ExpectLogLine("NavigateTo \"Main Menu\""));
}

// A checked answer's verdict is on the screen while its sound plays, before the sound ends: the
// box shows checked, and the button shows the right-answer colour or its wrong-answer look.
TEST_F(MouseTest, EveryVerdictIsOnTheScreenWhileItsSoundPlays) {
    Start();
    const QImage selection = ToolShot();
    Click(sample::kSet1);
    // The set's first question shows with its check boxes.
    ASSERT_TRUE(WaitForShot([&](const QImage& shot) {
        return shot.copy(sample::kCheckBoxes[1]) != selection.copy(sample::kCheckBoxes[1]);
    })) << SaveScreen();
    const QRgb rightColor = qRgb(47, 143, 91);
    const QRgb wrongBack = qRgb(240, 200, 200);
    int wrongSeen = 0;
    for (int box = 0; box < 2; ++box) {
        SCOPED_TRACE(box == 0 ? "check box 1" : "check box 2");
        const QImage before = ToolShot();
        const std::optional<Heard> heard =
            ClickAndListen(sample::kCheckBoxes[box], "play \"audio/");
        if (!heard) return;
        const bool right = heard->file.rfind("audio/right", 0) == 0;
        wrongSeen += right ? 0 : 1;
        const QRect answer = sample::kAnswers[box];
        const QRect checkBox = sample::kCheckBoxes[box];
        const auto shown = [&](const QImage& shot) {
            const bool verdict = right ? CountColor(shot, answer, rightColor) > 20
                                       : CountColor(shot, answer, wrongBack) > answer.width() * 10;
            return verdict && shot.copy(checkBox) != before.copy(checkBox);
        };
        const auto left = heard->ends - std::chrono::steady_clock::now();
        const int limitMs =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
        EXPECT_TRUE(WaitForShot(shown, limitMs - 100))
            << (right ? "right" : "wrong") << " verdict not shown while its sound played; "
            << SaveScreen();
        WaitUntilEnded(*heard);
        // The answer timer's tick ends the verdict: the box is up again.
        EXPECT_TRUE(WaitForShot([&](const QImage& shot) {
            return shot.copy(BoxInside(checkBox)) == before.copy(BoxInside(checkBox));
        })) << "the verdict did not end; "
            << SaveScreen();
    }
    EXPECT_GE(wrongSeen, 1);
}

// Main Menu offers the lesson chooser; cancelling it (Escape) leaves the lesson usable: its
// screen starts again and takes clicks.
TEST_F(MouseTest, CancellingTheLessonChooserGoesOnWithTheLesson) {
    Start();
    Click(sample::kMainMenu);
    ASSERT_TRUE(ExpectLogLine("NavigateTo \"Main Menu\""));
    // The chooser shows over the host's window and takes the keyboard.
    ASSERT_TRUE(WaitUntil([&] { return display_.HasKeyboard("Main Menu"); }))
        << "no lesson chooser has the keyboard; " << SaveScreen();
    display_.Key("Escape");
    ASSERT_TRUE(WaitForShot([&](const QImage& shot) {
        return CountColor(shot, sample::kPrompt, qRgb(29, 51, 80)) > 20;
    })) << "the screen did not start again; "
        << SaveScreen();
    Click(sample::kSet1);
    EXPECT_TRUE(ClickAndHear(sample::kQuestion, "play \"audio/s1q1.wav\""));
}

// A host window made smaller than the tool still reaches all of it: the mouse wheel scrolls the
// tool up until its toolbar shows, and the toolbar takes the click.
TEST_F(MouseTest, AWindowSmallerThanTheToolScrollsToReachAllOfIt) {
    Start();
    // The sun of the photo: its colour is found nowhere else.
    const QRgb sun = qRgb(0xff, 0xd2, 0x3f);
    const auto sunTop = [&] {
        const QImage screen = display_.Screenshot();
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (screen.pixel(x, y) == sun) return y;
            }
        }
        return -1;
    };
    const int before = sunTop();
    ASSERT_GE(before, 0);
    const QImage unresized = display_.Screenshot();
    ASSERT_TRUE(display_.ResizeWindow("Drillbook", 600, 560));
    // The host has drawn itself at its new size.
    ASSERT_TRUE(WaitUntil([&] { return display_.Screenshot() != unresized; })) << SaveScreen();
    display_.Wheel(OnScreen(QPoint(300, 100)), 15);
    // The tool has scrolled, and scrolls no further.
    int after = before;
    EXPECT_TRUE(WaitUntil([&] {
        const int now = sunTop();
        const bool settled = now >= 0 && now < before && now == after;
        after = now;
        return settled;
    })) << "the tool did not scroll; "
        << SaveScreen();
    const int scrolled = before - after;
    display_.Click(OnScreen(sample::kGlossary.center() - QPoint(0, scrolled)));
    EXPECT_TRUE(ExpectLogLine("ToolbarCommand \"Glossary\""));
}

// A lesson whose intro video is not configured, switched off or missing: nothing black covers
// the screen, and the controls under the video's place take clicks.
TEST_F(MouseTest, WithoutAPlayableVideoNothingCoversTheScreen) {
    struct Row {
        const char* what;
        void (*change)(LessonCopy& lesson);
    };
    const Row rows[] = {
        {"no video settings", [](LessonCopy& l) { l.DropSettings("movIntro."); }},
        {"the video switched off",
         [](LessonCopy& l) { l.SetSetting("movIntro.enabled", "false"); }},
        {"the video file missing",
         [](LessonCopy& l) { l.SetSetting("movIntro.file", "none.webm"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LessonCopy lesson;
        row.change(lesson);
        Start(lesson.Folder());
        if (HasFatalFailure()) return;
        const QImage shot = ToolShot();
        EXPECT_EQ(CountColor(shot, QRect(QPoint(0, 0), shot.size()), qRgb(0, 0, 0)), 0)
            << SaveScreen();
        // The photo lies under the video's place; so does set 1.
        const QImage photo(QString::fromStdString(lesson.Folder() + "/pictures/photo.png"));
        EXPECT_EQ(shot.pixel(sample::kPhoto.topLeft() + QPoint(10, 10)),
                  photo.pixel(QPoint(10, 10)));
        Click(sample::kSet1);
        EXPECT_TRUE(ClickAndHear(sample::kQuestion, "play \"audio/s1q1.wav\""));
        host_.reset();
        logRead_ = 0;
    }
}

}  // namespace
}  // namespace drillbook::e2e
