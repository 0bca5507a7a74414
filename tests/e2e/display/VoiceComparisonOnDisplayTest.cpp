// The learner's voice beside the model answer as a person meets it: the sample lesson on a
// private X display, the microphone switched on by a real click, a sentence spoken into the
// microphone (espeak-ng speech played into the sound server's null sink, whose monitor the
// recogniser captures). The comparison appears with both contours on the screen, its data in
// the log says which way the learner's pitch went at the end, and a screen reader in another
// process reads the same in its text alternative. It is drawn before the verdict's sound; the
// words of a right answer stand in order along the model's time. Without the keys nothing of
// it shows, and the window is as before the comparison existed.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "AccessibilityBus.h"
#include "IntonedSpeech.h"
#include "ScratchFolder.h"
#include "ScreenOnDisplay.h"

namespace drillbook::e2e {
namespace {

using testing::Intonation;

// Where the sample lesson's settings place the comparison, and its colours.
const QRect kView(20, 342, 340, 68);
const QRgb kModelColor = qRgb(32, 80, 160);
const QRgb kAnswerColor = qRgb(208, 112, 16);
constexpr const char* kViewName = "Your voice beside the model";

// An environment variable set for the test's life, then put back.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class VoiceComparisonOnDisplay : public ScreenOnDisplay {
  protected:
    // Set 1's first question with the microphone on (recognition mode, as the lesson starts).
    void StartListening(const std::string& lesson, const std::vector<std::string>& arguments = {}) {
        Start(lesson, arguments);
        if (HasFatalFailure()) return;
        const QImage question = ToolShot().copy(sample::kQuestion);
        Click(sample::kSet1);
        ASSERT_TRUE(WaitForShot(
            [&](const QImage& shot) { return shot.copy(sample::kQuestion) != question; }, 5000))
            << "the set's first question never showed";
        const QImage panel = ToolShot().copy(sample::kSpeechPanel);
        Click(sample::kSpeechPanel.topLeft() + QPoint(20, 10));  // the microphone switch
        ASSERT_TRUE(WaitForShot(
            [&](const QImage& shot) { return shot.copy(sample::kSpeechPanel) != panel; }, 5000))
            << "the microphone switch did not switch";
    }
    // Plays `intonation`'s sentence into the microphone and waits until it has been played.
    void Say(Intonation intonation) {
        const std::string file =
            scratch_ / (intonation == Intonation::Rising ? "rising.wav" : "falling.wav");
        ASSERT_TRUE(testing::SpeakIntoned(testing::kHomeToday, intonation, 30, 150, file));
        PlayIntoMicrophone(file);
    }
    // Says `text` in espeak-ng's American English into the microphone.
    void Say(const std::string& text) {
        const std::string file = scratch_ / "said.wav";
        const std::string command = "espeak-ng -v en-us -s 140 -w '" + file + "' '" + text + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        PlayIntoMicrophone(file);
    }
    static void PlayIntoMicrophone(const std::string& file) {
        char* argv[] = {const_cast<char*>("paplay"), const_cast<char*>(file.c_str()), nullptr};
        pid_t speaker = 0;
        ASSERT_EQ(posix_spawnp(&speaker, "paplay", nullptr, nullptr, argv, environ), 0);
        waitpid(speaker, nullptr, 0);
    }
    // The comparison's data from its log line ("voicecompare {...}"), the next one after the
    // lines already read; its words' with `what` "voicewords ".
    QJsonObject NextComparison(const std::string& what = "voicecompare ") {
        if (!ExpectLogLine(what)) return {};
        const std::string line = host_->Log().at(logRead_ - 1);
        const std::string json = line.substr(line.find('{'));
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    }
    // What a screen reader in another process reads of the comparison: its name, then its
    // description; empty when it finds none. Debian's own Python, which python3-pyatspi is for.
    static std::string ReadFromOutside() {
        const std::string command = std::string("/usr/bin/python3 '") + DRILLBOOK_E2E_DISPLAY_DIR +
                                    "/read_voice_view.py' '" + kViewName + "'";
        std::unique_ptr<FILE, int (*)(FILE*)> reader(::popen(command.c_str(), "r"), ::pclose);
        if (!reader) return {};
        std::string text;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, reader.get())) text += buffer;
        return text;
    }

    // The tool's window once it has stopped changing: two shots half a second apart alike.
    QImage SteadyToolShot() const {
        QImage last = ToolShot();
        WaitUntil([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const QImage now = ToolShot();
            const bool steady = now == last;
            last = now;
            return steady;
        });
        return last;
    }

    testing::ScratchFolder scratch_{"voice-on-display"};
};

int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
        }
    }
    return count;
}

TEST_F(VoiceComparisonOnDisplay, TheLearnersContourRisesOrFallsAsTheSentenceWasSaid) {
    AccessibilityBus bus;
    ASSERT_FALSE(bus.Address().empty()) << "no accessibility bus";
    const ScopedVariable accessible("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    StartListening(DRILLBOOK_SAMPLE_LESSON);
    if (HasFatalFailure()) return;
    const struct {
        Intonation said;
        const char* ending;
    } rows[] = {{Intonation::Rising, "rose"}, {Intonation::Falling, "fell"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ending);
        Say(row.said);
        const QJsonObject comparison = NextComparison();
        const QJsonObject answer = comparison["answer"].toObject();
        EXPECT_EQ(answer["ending"].toString().toStdString(), row.ending);
        EXPECT_GT(answer["voiced"].toInt(), 50);
        EXPECT_GT(answer["seconds"].toDouble(), 1.0);
        EXPECT_GT(comparison["model"].toObject()["voiced"].toInt(), 20);
        const std::string summary = comparison["summary"].toString().toStdString();
        EXPECT_NE(summary.find(std::string("your pitch ") + row.ending + " at the end"),
                  std::string::npos)
            << summary;
        // Drawn before the verdict's sound holds the screen.
        const std::optional<Heard> verdict = ExpectSound("play \"audio/notunderstood");
        ASSERT_TRUE(verdict);

        // Both contours on the screen: the model's in the top row, the learner's below.
        const QRect top(kView.x(), kView.y(), kView.width(), kView.height() / 2);
        const QRect bottom(kView.x(), kView.center().y(), kView.width(), kView.height() / 2);
        EXPECT_TRUE(WaitForShot([&](const QImage& shot) {
            return CountColor(shot, top, kModelColor) > 20 &&
                   CountColor(shot, bottom, kAnswerColor) > 20;
        })) << "the comparison's contours never showed: "
            << SaveScreen();

        const std::string read = ReadFromOutside();
        EXPECT_NE(read.find(kViewName), std::string::npos) << read;
        EXPECT_NE(read.find(summary), std::string::npos) << read;
        // Listening starts again once the verdict's sound has ended.
        WaitUntilEnded(*verdict);
    }
}

TEST_F(VoiceComparisonOnDisplay, TheWordsOfTheAnswerStandInOrderAlongTheModelsTime) {
    AccessibilityBus bus;
    ASSERT_FALSE(bus.Address().empty()) << "no accessibility bus";
    const ScopedVariable accessible("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    StartListening(DRILLBOOK_SAMPLE_LESSON);
    if (HasFatalFailure()) return;
    const std::vector<std::string> said{"at", "the", "ticket", "office"};
    Say("at the ticket office");
    const double modelSeconds = NextComparison()["model"].toObject()["seconds"].toDouble();
    const QJsonObject placed = NextComparison("voicewords ");
    // Both drawn before the verdict, which plays the answer's sound first.
    EXPECT_TRUE(ExpectLogLine("play \"audio/s1q1a1.wav\""));
    const QJsonArray words = placed["words"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(words.size()), said.size()) << host_->LogText();
    double before = -1.0;
    for (std::size_t i = 0; i < said.size(); ++i) {
        const QJsonObject word = words[static_cast<int>(i)].toObject();
        SCOPED_TRACE(said[i]);
        EXPECT_EQ(word["word"].toString().toStdString(), said[i]);
        const double start = word["start"].toDouble();
        const double end = word["end"].toDouble();
        EXPECT_GE(start, before);
        EXPECT_LT(start, end);
        EXPECT_LE(end, modelSeconds + 0.011);
        before = start;
    }
    // The words cover the model's phrase: the first near its start, the last near its end.
    EXPECT_LT(words.first().toObject()["start"].toDouble(), 0.25 * modelSeconds);
    EXPECT_GT(words.last().toObject()["end"].toDouble(), 0.75 * modelSeconds);

    const std::string text = placed["text"].toString().toStdString();
    const std::string read = ReadFromOutside();
    EXPECT_NE(read.find(text), std::string::npos) << read;
    std::size_t at = 0;
    for (const std::string& word : said) {
        at = read.find("'" + word + "'", at);
        EXPECT_NE(at, std::string::npos) << word << " not read in order: " << read;
    }
}

TEST_F(VoiceComparisonOnDisplay, TheLearnerHearsTheModelAgainByAClickAndByItsKey) {
    StartListening(DRILLBOOK_SAMPLE_LESSON);
    if (HasFatalFailure()) return;
    Say(Intonation::Rising);
    ASSERT_FALSE(NextComparison().isEmpty());
    // The screen takes no input while the verdict's sound plays.
    const std::optional<Heard> verdict = ExpectSound("play \"audio/notunderstood");
    ASSERT_TRUE(verdict);
    WaitUntilEnded(*verdict);
    const QPoint modelRow = kView.topLeft() + QPoint(kView.width() / 2, kView.height() / 4);
    Click(modelRow);
    ASSERT_TRUE(ExpectLogLine("play \"audio/s1q1a1.wav\""));
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    // The click gave the view the keyboard; the pointer stays over it.
    display_.Key("m");
    EXPECT_TRUE(ExpectLogLine("play \"audio/s1q1a1.wav\""));
}

TEST_F(VoiceComparisonOnDisplay, WithoutTheKeysNothingOfItShowsAfterARecording) {
    LessonCopy lesson;
    lesson.DropSettings("srcompare");
    StartListening(lesson.Folder());
    if (HasFatalFailure()) return;
    const QImage before = ToolShot().copy(kView);
    Say(Intonation::Rising);
    // The spoken answer is not one of the question's: its verdict is "Not Understood".
    ASSERT_TRUE(ExpectLogLine("play \"audio/notunderstood"));
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_EQ(ToolShot().copy(kView), before) << SaveScreen();
    EXPECT_EQ(host_->LogText().find("voicecompare"), std::string::npos);
}

// The window of a lesson without the keys against screenshots of the build from before the
// comparison existed, taken by this test on the same kind of display: set 1's first question
// with the microphone on, and after a spoken answer has been judged.
TEST_F(VoiceComparisonOnDisplay, WithoutTheKeysTheWindowIsPixelForPixelAsBeforeTheComparison) {
    LessonCopy lesson;
    lesson.DropSettings("srcompare");
    // The answers' order is drawn at random: the same seed gives the same order.
    StartListening(lesson.Folder(), {"--seed", "7"});
    if (HasFatalFailure()) return;
    const struct {
        const char* screen;
        bool answered;
    } rows[] = {{"listening", false}, {"answered", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.screen);
        if (row.answered) {
            Say(Intonation::Rising);
            const std::optional<Heard> verdict = ExpectSound("play \"audio/notunderstood");
            ASSERT_TRUE(verdict);
            // The window is not drawn while the verdict's sound plays.
            WaitUntilEnded(*verdict);
        }
        const QImage shot = SteadyToolShot();
        const std::string name = std::string("lesson-without-comparison-") + row.screen + ".png";
        const QImage before(
            QString::fromStdString(std::string(DRILLBOOK_TEST_DATA "/screens/") + name));
        const int different =
            before.isNull() ? -1 : DifferentPixels(shot, before.convertToFormat(shot.format()));
        if (different != 0) {
            const std::string screen = SaveScreen();
            const std::string saved = std::string(DRILLBOOK_TEST_ARTIFACTS "/") + name;
            shot.save(QString::fromStdString(saved));
            ADD_FAILURE() << (different < 0 ? std::string("no screenshot")
                                            : std::to_string(different) + " pixels differ from")
                          << " " << name << "; the window: " << saved;
        }
    }
}

}  // namespace
}  // namespace drillbook::e2e
