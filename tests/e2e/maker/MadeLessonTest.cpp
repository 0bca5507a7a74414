// A lesson written by drillbook-make-lesson, answered through drillbook-host --driver: by
// clicks, by a check box, and by speech through the real recogniser hearing each of the
// lesson's own synthesised answers.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../DriverRun.h"
#include "../host/TestFolders.h"

namespace drillbook::e2e {
namespace {

using drillbook::host::testing_support::TempFolder;
namespace fs = std::filesystem;

// Searching backwards from position 0 can match only at the start of the line, which makes rfind a
// prefix test. The found lines keep their order, so callers can compare whole sequences.
std::vector<std::string> Starting(const std::vector<std::string>& lines,
                                  const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    }
    return found;
}

// Makes a spoken lesson of the test word list `list` (with the maker's `options`) in
// `folder`/lesson.
fs::path MakeLesson(const TempFolder& folder, const std::string& list = "words.csv",
                    const std::string& options = "") {
    const fs::path lesson = folder.Path() / "lesson";
    // The options go in unquoted so that the shell splits them into separate arguments, while both
    // paths are in single quotes and so must not contain one themselves.
    const std::string command = std::string(DRILLBOOK_MAKE_LESSON) + " --speak en-us " + options +
                                " '" + DRILLBOOK_MAKER_DATA + "/" + list + "' '" + lesson.string() +
                                "' > /dev/null 2>&1";
    // A failing maker is recorded as a test failure, but the path is still returned and the caller
    // goes on with it.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return lesson;
}

// One row of the parameterised tests: the maker's input file and extra options, then the captions
// expected in the lesson made from them. The pointers are not owned; kLists fills them with string
// literals.
struct WordList {
    const char* name;
    const char* file;
    const char* options;
    const char* firstQuestion;
    const char* itsAnswer;
    const char* secondQuestion;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WordList. Without it, a failing test would print the row as raw bytes.
void PrintTo(const WordList& row, std::ostream* os) { *os << row.name; }

// A panel button's state in the screen's dump when it is off: not shown, not clickable.
constexpr int kHidden = 3;

class MadeLessonByClicks : public testing::TestWithParam<WordList> {};

TEST_P(MadeLessonByClicks, IsAnsweredByClicksAndACheckBox) {
    const WordList& list = GetParam();
    TempFolder scratch;
    const fs::path lesson = MakeLesson(scratch, list.file, list.options);
    DriverSession session(DRILLBOOK_COMPONENT, lesson.string(), {},
                          {{"XDG_RUNTIME_DIR", scratch.Path().string()}});
    EXPECT_TRUE(Starting(session.Command("startup"), "manager ReportError").empty())
        << session.Transcript();
    // Before a set is chosen there is no question to answer: no check box and no Next.
    for (const bool chosen : {false, true}) {
        if (chosen) session.Command("press background btnSet1");
        const QJsonObject buttons =
            QJsonDocument::fromJson(QByteArray::fromStdString(session.Dump()))
                .object()["background"]
                .toObject()["buttons"]
                .toObject();
        for (const char* name : {"btnCheckBox1", "btnCheckBox2", "btnCheckBox3", "btnNext"}) {
            EXPECT_EQ(buttons[name].toInt() == kHidden, !chosen) << name << " chosen " << chosen;
        }
    }
    const QJsonObject state =
        QJsonDocument::fromJson(QByteArray::fromStdString(session.Dump())).object();
    EXPECT_EQ(state["question"].toObject()["caption"].toString(), list.firstQuestion);
    const QJsonArray answers = state["answers"].toArray();
    int right = -1;
    for (int i = 0; i < answers.size(); ++i) {
        if (answers[i].toObject()["caption"].toString() == list.itsAnswer) right = i;
    }
    ASSERT_GE(right, 0) << session.Transcript();

    EXPECT_EQ(Starting(session.Command("click question"), "play "),
              std::vector<std::string>{"play \"audio/s1q1.wav\""});
    EXPECT_EQ(Starting(session.Command("click answer " + std::to_string(right)), "play "),
              std::vector<std::string>{"play \"audio/s1q1a1.wav\""});
    const auto sounds = Starting(
        session.Command("press background btnCheckBox" + std::to_string(right + 1)), "play ");
    ASSERT_EQ(sounds.size(), 1u) << session.Transcript();
    EXPECT_TRUE(sounds[0].starts_with("play \"audio/right")) << sounds[0];
    session.Command("wait 1000");
    session.Command("press background btnNext");
    session.Command("expect question.caption \"" + std::string(list.secondQuestion) + "\"");
    EXPECT_TRUE(Starting(session.Lines(), "error").empty()) << session.Transcript();
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

const WordList kLists[] = {
    {"Csv", "words.csv", "", "Where do you buy a ticket?", "At the ticket office",
     "How do you greet a friend?"},
    // The answers in the US English voice: the list's "en" alone gives espeak-ng's British
    // voice, whose "the cat" and "the bird" the recogniser's US English model hears as "the dog".
    {"Kvtml", "animals.kvtml", "--question-lang de --answer-lang en --answer-voice en-us",
     "der Hund", "the dog", "die Katze"},
};

// The row's name becomes the end of the test's name, as in
// Lists/MadeLessonByClicks.IsAnsweredByClicksAndACheckBox/Csv, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lists, MadeLessonByClicks, testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

class MadeLessonBySpeech : public testing::TestWithParam<WordList> {};

TEST_P(MadeLessonBySpeech, TheRealRecognizerJudgesEachOfTheLessonsOwnSpokenAnswers) {
    const WordList& list = GetParam();
    TempFolder scratch;
    const fs::path lesson = MakeLesson(scratch, list.file, list.options);
    DriverSession session(DRILLBOOK_COMPONENT, lesson.string(), {"--recognizer", "pocketsphinx"},
                          {{"XDG_RUNTIME_DIR", scratch.Path().string()}});
    session.Command("startup");
    session.Command("press background btnSet1");
    const QJsonObject state =
        QJsonDocument::fromJson(QByteArray::fromStdString(session.Dump())).object();
    EXPECT_EQ(state["question"].toObject()["caption"].toString(), list.firstQuestion);
    const qsizetype answers = state["answers"].toArray().size();
    ASSERT_GE(answers, 2) << session.Transcript();
    session.Command("mic on");
    // Each answer of the first question, in the lesson's own synthesised voice, the wrong ones
    // first: each plays its own sound, then the verdict's.
    for (qsizetype said = answers; said >= 1; --said) {
        const std::string sound = "s1q1a" + std::to_string(said) + ".wav";
        SCOPED_TRACE(sound);
        session.Command("say \"" + (lesson / "audio" / sound).string() + "\"");
        std::vector<std::string> sounds;
        for (int i = 0; i < 20 && sounds.empty(); ++i) {
            sounds = Starting(session.Command("wait 500"), "play ");
        }
        ASSERT_EQ(sounds.size(), 2u) << session.Transcript();
        EXPECT_EQ(sounds[0], "play \"audio/" + sound + "\"");
        EXPECT_TRUE(sounds[1].starts_with(said == 1 ? "play \"audio/right" : "play \"audio/wrong"))
            << sounds[1];
    }

    // The made lesson shows each answer beside the model; the last one said is the model's own
    // sound, so the two are as long and end the same way.
    std::vector<std::string> compared;
    for (int i = 0; i < 20 && compared.size() < static_cast<std::size_t>(answers); ++i) {
        session.Command("wait 200");
        compared = Starting(session.Lines(), "voicecompare ");
    }
    ASSERT_EQ(compared.size(), static_cast<std::size_t>(answers)) << session.Transcript();
    const QJsonObject comparison =
        QJsonDocument::fromJson(QByteArray::fromStdString(compared.back().substr(13))).object();
    const QJsonObject model = comparison["model"].toObject();
    const QJsonObject answer = comparison["answer"].toObject();
    EXPECT_GT(model["voiced"].toInt(), 20) << compared.back();
    EXPECT_NEAR(answer["seconds"].toDouble(), model["seconds"].toDouble(), 0.15) << compared.back();
    EXPECT_EQ(answer["ending"], model["ending"]) << compared.back();
    EXPECT_EQ(session.Finish(), 0) << session.Transcript();
}

INSTANTIATE_TEST_SUITE_P(Lists, MadeLessonBySpeech, testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::e2e
