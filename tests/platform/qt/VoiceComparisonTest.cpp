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
#include <optional>
#include <string>
#include <vector>

#include "IntonedSpeech.h"
#include "QtTestSupport.h"
#include "platform/audio/SoundClip.h"
#include "platform/qt/ColorConversion.h"
#include "platform/qt/QtVoiceComparison.h"

namespace drillbook::platform::testing {
namespace {

using drillbook::testing::Intonation;
using drillbook::testing::kHomeToday;
using drillbook::testing::SpeakIntoned;

// The lowest byte is red and the third is blue, so 0x0000C0 is 192 of red. ToQColor turns such a
// value into Qt's form before a test counts its pixels.
constexpr Color kModel = 0x0000C0;   // rgb(192,0,0)
constexpr Color kAnswer = 0x00A000;  // rgb(0,160,0)
constexpr Color kBack = 0xFFFFFF;

// Members are destroyed in reverse order, so control_ goes before form_, its parent, and both go
// before the folder with the sound files.
class VoiceComparisonWidgetTest : public ::testing::Test {
  protected:
    // Both handlers append to the same string, so asked_ records the order of the requests as well
    // as their number.
    VoiceComparisonWidgetTest() {
        form_.resize(400, 300);
        control_.SetColors(kModel, kAnswer, kBack);
        control_.events.ReplayModelClicked = [this] { asked_ += "model "; };
        control_.events.ReplayAnswerClicked = [this] { asked_ += "answer "; };
    }
    // Speaks the sentence into a scratch file and returns its path. A failed synthesis is recorded
    // as a test failure but doesn't stop the test, so the path comes back either way.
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
        // The result is delivered through the event loop, so waiting without processing events
        // would never see it. An earlier comparison's voices end the wait too, because the loop
        // asks just whether there are any.
        while (!View().voices() && waited.elapsed() < 20000) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return View().voices().has_value();
    }

    Scratch scratch_;
    QWidget form_;
    // Position and size are in twips, at 15 to the pixel: 300, 450, 4500 and 1800 become 20, 30,
    // 300 and 120 pixels.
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
    // isHidden tells whether the widget itself is hidden, whatever its parent's state. isVisible
    // would be false here, since form_ is never shown in this test.
    EXPECT_FALSE(View().isHidden());
    const QImage shot = Shot(View());
    // The model has the upper half and the answer the lower. Counting each colour in both halves
    // also catches swapped rows and a contour that strays into the other's row.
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
    // rfind with position 0 can match only at the start, so this checks the prefix.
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
    // The text written over the recording is 20 bytes long and could not give a second of speech,
    // so a longer clip proves the earlier content was used.
    EXPECT_GT(View().voices()->learner.Seconds(), 1.0);
}

TEST_F(VoiceComparisonWidgetTest, TheLearnerAsksForEitherVoiceByKeyOrByClick) {
    control_.Compare(Say("model.wav", Intonation::Falling, 30),
                     Say("mine.wav", Intonation::Rising, 30), "");
    ASSERT_TRUE(Arrived());
    // TabFocus is one bit of the policy, so the test also accepts StrongFocus and WheelFocus,
    // which contain it.
    EXPECT_TRUE(View().focusPolicy() & Qt::TabFocus);
    PressKey(View(), Qt::Key_M);
    PressKey(View(), Qt::Key_Y);
    // The widget is 120 pixels high: y 10 falls in the model's upper half, y 110 in the answer's
    // lower half.
    Click(View(), QPoint(150, 10));
    Click(View(), QPoint(150, 110));
    EXPECT_EQ(asked_, "model answer model answer ");
}

// One case of the test below. The name becomes part of the test's name, where googletest allows
// only letters, digits and underscores.
struct VerdictRow {
    const char* name;
    bool modelReadable;
};

// googletest finds this overload by the argument's type and prints the name in place of the
// struct's raw bytes.
void PrintTo(const VerdictRow& row, std::ostream* out) { *out << row.name; }

class VoiceComparisonBeforeVerdictTest : public VoiceComparisonWidgetTest,
                                         public ::testing::WithParamInterface<VerdictRow> {};

// The verdict's sounds hold the interface thread as soon as DrawWhenReady returns, so the
// comparison must be painted by then, without the event loop.
TEST_P(VoiceComparisonBeforeVerdictTest, TheComparisonIsPaintedBeforeDrawWhenReadyReturns) {
    // The unreadable model is a path in the scratch folder to which nothing is written.
    const std::string model = GetParam().modelReadable ? Say("model.wav", Intonation::Falling, 30)
                                                       : scratch_.File("no-model.wav");
    const std::string answer = Say("mine.wav", Intonation::Rising, 30);
    // A child of a window that isn't shown gets no paint events, so the form has to be on screen
    // before painting can be counted.
    form_.show();
    // The first comparison of a process loads the voice module, which takes about as long as
    // DrawWhenReady waits.
    control_.Compare(Say("warm.wav", Intonation::Falling, 40), answer, "");
    ASSERT_TRUE(Arrived());
    int painted = 0;
    QObject::connect(&View(), &VoiceComparisonWidget::comparisonDrawn, [&] { ++painted; });
    control_.Compare(model, answer, "");
    // No events may be processed between this call and the check after it, or the event loop could
    // do the painting that DrawWhenReady has to do itself.
    control_.DrawWhenReady();
    EXPECT_EQ(painted, GetParam().modelReadable ? 1 : 0);
    // The delivery on its way finds nothing more to show.
    QApplication::processEvents();
    EXPECT_EQ(painted, GetParam().modelReadable ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, VoiceComparisonBeforeVerdictTest,
                         ::testing::Values(VerdictRow{"BothVoicesAnalysed", true},
                                           VerdictRow{"NoModelToCompareWith", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The recogniser's words, spread evenly over `seconds` of a recording less a fifth of a second
// at either end.
std::vector<SpokenWord> WordsOver(double seconds) {
    const std::vector<std::string> said{"you", "are", "going", "home", "today"};
    // For 2 seconds each word gets (2.0 - 0.4) / 5 = 0.32 s: "you" runs from 0.2 to 0.52 and
    // "today" from 1.48 to 1.8. The length must exceed 0.4 s, or the words would have no duration
    // or run backwards.
    const double each = (seconds - 0.4) / static_cast<double>(said.size());
    std::vector<SpokenWord> words;
    for (std::size_t i = 0; i < said.size(); ++i) {
        words.push_back({said[i], 0.2 + each * static_cast<double>(i),
                         0.2 + each * static_cast<double>(i + 1)});
    }
    return words;
}

// The model row's lowest fifth, where the words are written.
QRect UnderTheModel(const QImage& shot) {
    // A tenth of the whole height is a fifth of the model's half: at 120 pixels the strip covers
    // rows 48 to 59.
    return QRect(0, shot.height() / 2 - shot.height() / 10, shot.width(), shot.height() / 10);
}

struct WordsRow {
    const char* name;
    bool beforeTheComparison;
};

void PrintTo(const WordsRow& row, std::ostream* out) { *out << row.name; }

class VoiceComparisonWordsTest : public VoiceComparisonWidgetTest,
                                 public ::testing::WithParamInterface<WordsRow> {};

TEST_P(VoiceComparisonWordsTest, TheWordsStandInOrderUnderTheModelAndAreRead) {
    const std::string recording = Say("mine.wav", Intonation::Rising, 30);
    // The clip is loaded for its length alone, so that the word times fit the recording.
    const std::optional<SoundClip> clip = SoundClip::Load(recording);
    ASSERT_TRUE(clip);
    control_.Compare(Say("model.wav", Intonation::Falling, 30), recording,
                     "You are going home today");
    // No events have been processed since Compare, so the result can't have reached the widget yet
    // and the words must be kept until it does.
    if (GetParam().beforeTheComparison) control_.PlaceWords(WordsOver(clip->Seconds()));
    ASSERT_TRUE(Arrived());
    // This count matters only when the words come later: zero then shows that the contours and
    // background put no black in the strip, so black found afterwards is the words.
    const int darkBefore = CountColor(Shot(View()), UnderTheModel(Shot(View())), Qt::black);
    if (!GetParam().beforeTheComparison) control_.PlaceWords(WordsOver(clip->Seconds()));

    const std::vector<PlacedWord>& placed = View().placedWords();
    ASSERT_EQ(placed.size(), 5u);
    for (std::size_t i = 1; i < placed.size(); ++i) {
        EXPECT_GT(placed[i].first, placed[i - 1].first) << placed[i].word;
    }
    // The words were timed in seconds of the learner's recording but are placed on the model's
    // frames, so even the last must end within the model.
    EXPECT_LT(placed.back().last, View().voices()->model.Frames());
    const QImage shot = Shot(View());
    EXPECT_GT(CountColor(shot, UnderTheModel(shot), Qt::black), 20);
    if (!GetParam().beforeTheComparison) {
        EXPECT_EQ(darkBefore, 0);
    }
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&View());
    ASSERT_NE(accessible, nullptr);
    const std::string description = accessible->text(QAccessible::Description).toStdString();
    EXPECT_NE(description.find("; " + WordsText(placed)), std::string::npos) << description;
}

INSTANTIATE_TEST_SUITE_P(Rows, VoiceComparisonWordsTest,
                         ::testing::Values(WordsRow{"PlacedBeforeTheComparisonIsReady", true},
                                           WordsRow{"PlacedOnceItIsDrawn", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoiceComparisonWidgetTest, TheWordsOfAnEarlierAnswerAreNotPutOnTheNextOne) {
    const std::string model = Say("model.wav", Intonation::Falling, 30);
    control_.Compare(model, Say("first.wav", Intonation::Rising, 30), "");
    // These words belong to the first comparison, the latest one asked for at this point. The
    // second Compare must drop them although they haven't been shown yet.
    control_.PlaceWords(WordsOver(2.0));
    control_.Compare(model, Say("second.wav", Intonation::Falling, 40), "");
    ASSERT_TRUE(Arrived());
    // Both comparisons have come back by the time the second is shown.
    QApplication::processEvents();
    EXPECT_TRUE(View().placedWords().empty());
}

}  // namespace
}  // namespace drillbook::platform::testing
