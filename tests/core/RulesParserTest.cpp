/*
 * Checks the parser that turns a script of tagged lines into the tables of sets and questions and
 * into calls on the tool manager. Most tests run a short script through the fixture, then compare
 * the tables in the module and the calls the recording manager wrote down. Problems show in three
 * ways: a tag without a value is reported with code 12 and parsing goes on, a failing line is
 * reported with code 3 and makes the result false, and a script that ends without a finished
 * question throws Failure. Further tests examine the random answer orders and what a second parse
 * leaves in place.
 */
#include "content/RulesParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include "ChiSquare.h"
#include "support/Errors.h"

namespace drillbook {
namespace {

// Records the manager calls the parser makes, in order, as readable lines.
class RecordingManager : public ToolManager {
  public:
    explicit RecordingManager(const IToolTalk* tool) : tool_(tool) {}

    // Entries pile up over all parses of one test, so a loop that compares the whole list for each
    // row must clear it first.
    std::vector<std::string> calls;

    void ReportError(IToolTalk* tool, std::int32_t code, const std::string& message) override {
        // Checks that the parser hands on the very pointer it was given; the other recorded call,
        // ResourceCommand, carries no tool to compare.
        EXPECT_EQ(tool, tool_);
        calls.push_back("ReportError(" + std::to_string(code) + ", " + message + ")");
    }
    // The brackets keep an absent resource, written as none, apart from an empty one, which would
    // read [], and make stray blanks around the name visible in a mismatch.
    void ResourceCommand(const std::string& name, std::int32_t action,
                         const std::optional<std::string>& resource) override {
        calls.push_back("ResourceCommand(" + name + ", " + std::to_string(action) + ", " +
                        (resource ? "[" + *resource + "]" : "none") + ")");
    }

    void ToolShutDown(IToolTalk*) override { Unexpected("ToolShutDown"); }
    std::shared_ptr<const SettingsCollection> GetSettings(IToolTalk*) override {
        Unexpected("GetSettings");
        return nullptr;
    }
    std::shared_ptr<const RulesCollection> GetRules(IToolTalk*) override {
        Unexpected("GetRules");
        return nullptr;
    }
    void NavigateTo(IToolTalk*, const std::string&) override { Unexpected("NavigateTo"); }
    void ToolbarCommand(IToolTalk*, const std::string&) override { Unexpected("ToolbarCommand"); }
    std::string GetPicturePath(IToolTalk*) override { return Unexpected("GetPicturePath"); }
    std::string GetAudioPath(IToolTalk*) override { return Unexpected("GetAudioPath"); }
    std::string GetScriptPath(IToolTalk*) override { return Unexpected("GetScriptPath"); }
    std::string GetSpeechPath(IToolTalk*) override { return Unexpected("GetSpeechPath"); }
    std::string GetToolFolder(const std::string&, const std::string&) override {
        return Unexpected("GetToolFolder");
    }

  private:
    // Marks the test as failed but returns normally, so the parse runs on to its end. The empty
    // string lets the overrides that return a path use this call directly as their result.
    static std::string Unexpected(const char* operation) {
        ADD_FAILURE() << "the parser called " << operation;
        return {};
    }
    const IToolTalk* tool_;
};

// Stands in for the tool object: the parser only passes it on to the manager.
class StubTool : public IToolTalk {
  public:
    bool IToolTalk_Init(ToolManager*, const std::string&, WindowHandle) override { return true; }
    void IToolTalk_Startup() override {}
    void IToolTalk_Shutdown() override {}
    void IToolTalk_Show() override {}
    void IToolTalk_Hide() override {}
    void IToolTalk_Move(float, std::optional<float>, std::optional<float>,
                        std::optional<float>) override {}
    void IToolTalk_SetNavEnabled(const std::string&, bool) override {}
    bool IToolTalk_NavEnabled(const std::string&) override { return false; }
    void IToolTalk_SetToolbarEnabled(const std::string&, bool) override {}
    bool IToolTalk_ToolbarEnabled(const std::string&) override { return false; }
    std::string IToolTalk_ID() const override { return {}; }
    float IToolTalk_Left() override { return 0; }
    void IToolTalk_SetLeft(float) override {}
    float IToolTalk_Top() override { return 0; }
    void IToolTalk_SetTop(float) override {}
    float IToolTalk_Width() override { return 0; }
    void IToolTalk_SetWidth(float) override {}
    float IToolTalk_Height() override { return 0; }
    void IToolTalk_SetHeight(float) override {}
};

using Strings = std::vector<std::string>;
using Indexes = std::vector<std::int16_t>;

// Sorts a copy and compares it with 0, 1, 2 and so on. {2, 0, 1} passes, while {0, 0, 2} fails
// because sorting gives {0, 0, 2} and not {0, 1, 2}. An empty order passes too, which is why
// callers also check the size or the exact content.
bool IsPermutationOfIndexes(const Indexes& order) {
    Indexes sorted = order;
    std::sort(sorted.begin(), sorted.end());
    Indexes indexes(order.size());
    std::iota(indexes.begin(), indexes.end(), std::int16_t{0});
    return sorted == indexes;
}

// GoogleTest builds a new fixture for each test, so tests do not see each other's tables. Within
// one test the module and the manager live on from parse to parse; a test that needs empty tables
// again assigns a new modDrillbook.
class RulesParserTest : public testing::Test {
  protected:
    // Leaves out the last argument of ParseRules, the number of answers shown, so these tests run
    // with its default value; the order tests pass it themselves.
    bool Parse(const RulesCollection& rules) { return ParseRules(rules, module, manager, &tool); }

    StubTool tool;
    // Declared after tool, because members are built in order of declaration and this one takes
    // the address of tool.
    RecordingManager manager{&tool};
    modDrillbook module;
};

// The first audio line belongs to the question and the one after the answer to that answer. The
// resopen line leaves nothing in the tables; it becomes a manager call with action 2.
TEST_F(RulesParserTest, ReadsTheWorkedExampleIntoTheTables) {
    const bool ok = Parse({
        "totalset 1",
        "set 1",
        "question Where do you buy a ticket?",
        "audio q0.wav",
        "answer At the ticket office",
        "audio a0.wav",
        "srstring ticket office",
        "answer On the bus",
        "srstring on the bus",
        "resopen Culture Tips, tickets.htm",
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(manager.calls, Strings{"ResourceCommand(Culture Tips, 2, [tickets.htm])"});
    EXPECT_EQ(module.gTotalSets, 1);
    ASSERT_EQ(module.gSets.size(), 1u);
    EXPECT_EQ(module.gSets[0].FirstQuestion, 0);
    EXPECT_EQ(module.gSets[0].LastQuestion, 0);
    ASSERT_EQ(module.gQuestions.size(), 1u);
    const QuestionRecord& q = module.gQuestions[0];
    EXPECT_EQ(q.Text, "Where do you buy a ticket?");
    EXPECT_EQ(q.Audio, "q0.wav");
    EXPECT_EQ(q.Answers, (Strings{"At the ticket office", "On the bus"}));
    // One entry for two answers: the list reaches only as far as the last answer that got an audio
    // line, so its length can be less than that of Answers.
    EXPECT_EQ(q.AnswerAudio, Strings{"a0.wav"});
    EXPECT_EQ(q.SrStrings, (Strings{"ticket office", "on the bus"}));
    EXPECT_TRUE(IsPermutationOfIndexes(q.AnswerOrder));
    EXPECT_EQ(q.AnswerOrder.size(), 2u);
}

// Exactly one blank separates the tag from its value. The second blank in the first ANSWER line
// therefore stays in the text, and so do the blanks at the ends of the question and the spoken
// phrase. The first audio line comes after an answer but still goes to the question, which has had
// none so far.
TEST_F(RulesParserTest, MatchesTagsInAnyLetterCaseAndKeepsValuesAsWritten) {
    EXPECT_TRUE(Parse({
        "TotalSet 2",
        "SET x",
        "Question First One ",
        "ANSWER  Leading blank kept",
        "Audio Q.WAV",
        "AnSwEr Second",
        "AUDIO Second.wav",
        "SrString  spoken ",
        "QUESTION Second question",
        "answer Only",
    }));
    EXPECT_TRUE(manager.calls.empty());
    EXPECT_EQ(module.gTotalSets, 2);
    ASSERT_EQ(module.gQuestions.size(), 2u);
    const QuestionRecord& q = module.gQuestions[0];
    EXPECT_EQ(q.Text, "First One ");
    EXPECT_EQ(q.Audio, "Q.WAV");
    EXPECT_EQ(q.Answers, (Strings{" Leading blank kept", "Second"}));
    EXPECT_EQ(q.AnswerAudio, (Strings{"", "Second.wav"}));
    EXPECT_EQ(q.SrStrings, (Strings{"", " spoken "}));
    EXPECT_EQ(module.gQuestions[1].Answers, Strings{"Only"});
    // No set line follows, so the end of the script closes this set at the last question, index 1.
    EXPECT_EQ(module.gSets[0].LastQuestion, 1);
}

// The blank after the tag is what makes a line count: "set " opens a set even with nothing behind
// it, while "set" is passed over. A tab does not replace that blank, and a blank in front of the
// tag hides the tag. None of these lines may reach the manager.
TEST_F(RulesParserTest, IgnoresLinesWithoutATagOrWithAnUnknownOneWithoutNotice) {
    EXPECT_TRUE(Parse({
        "set ",
        "question Q",
        "answer A",
        "",
        " answer starts with a blank",
        "answer",
        "set",
        "question",
        "comment some words",
        "audio\tno blank before the tab",
    }));
    EXPECT_TRUE(manager.calls.empty());
    EXPECT_EQ(module.gSets.size(), 1u);
    ASSERT_EQ(module.gQuestions.size(), 1u);
    EXPECT_EQ(module.gQuestions[0].Answers, Strings{"A"});
    EXPECT_TRUE(module.gQuestions[0].Audio.empty());
}

// The bad line stands between two answers, so finding both A and B proves that parsing went on and
// that the line added nothing. The notices are compared letter for letter, capitals included. The
// "set " line in the same script has no value either, yet draws no notice.
TEST_F(RulesParserTest, ReportsEachTagWithoutAValueAndGoesOn) {
    struct Row {
        std::string line;
        std::string notice;
    };
    const std::vector<Row> rows = {
        {"totalset ", "TOTALSET has no value in Rules script"},
        {"question ", "QUESTION has no text in RUles script"},
        {"answer ", "ANSWER has no text in Rules script"},
        {"audio ", "AUDIO tag has no filename in Rules script"},
        {"srstring ", "SRSTRING tag has no speech string in Rules script"},
        {"resopen ", "RESOPEN script tag found with no ButtonID."},
        {"resclose ", "RESCLOSE script tag found with no ButtonID."},
        {"RESUPDATE ", "RESUPDATE script tag found with no ButtonID."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Both must be reset for each row, because the fixture lasts for the whole test and tables
        // from the previous row would otherwise take part in this one.
        manager.calls.clear();
        module = modDrillbook();
        EXPECT_TRUE(Parse({"set ", "question Q", "answer A", row.line, "answer B"}));
        EXPECT_EQ(manager.calls, Strings{"ReportError(12, " + row.notice + ")"});
        ASSERT_EQ(module.gQuestions.size(), 1u);
        EXPECT_EQ(module.gQuestions[0].Answers, (Strings{"A", "B"}));
    }
}

// The skipped line does not close question One, so B becomes its second answer. The phrase then
// lands at index 1, with an empty string filling index 0, and the answer order must cover both
// answers.
TEST_F(RulesParserTest, AQuestionWithoutTextIsSkippedAndItsAnswersGoToThePreviousQuestion) {
    EXPECT_TRUE(Parse({"question One", "answer A", "question ", "answer B", "srstring b"}));
    EXPECT_EQ(manager.calls, Strings{"ReportError(12, QUESTION has no text in RUles script)"});
    ASSERT_EQ(module.gQuestions.size(), 1u);
    EXPECT_EQ(module.gQuestions[0].Answers, (Strings{"A", "B"}));
    EXPECT_EQ(module.gQuestions[0].SrStrings, (Strings{"", "b"}));
    EXPECT_TRUE(IsPermutationOfIndexes(module.gQuestions[0].AnswerOrder));
    EXPECT_EQ(module.gQuestions[0].AnswerOrder.size(), 2u);
}

// A set line closes the set before it at the number of questions read so far minus one. At "set 2"
// one question has been read, so the first set ends at 1 - 1 = 0, and its FirstQuestion is still
// the 0 of a new record. At "set 3" three have been read, so the second set ends at 2. The
// question before the first set line is stored all the same.
TEST_F(RulesParserTest, GivesEachSetTheRangeOfTheQuestionsAfterItsSetLine) {
    EXPECT_TRUE(Parse({
        "question Before any set",
        "answer x",
        "set 1",
        "set 2",
        "question Q1",
        "answer a",
        "question Q2",
        "answer b",
        "set 3",
        "question Q3",
        "answer c",
    }));
    ASSERT_EQ(module.gSets.size(), 3u);
    // The first of two set lines in a row gets no first question and ends before it starts.
    EXPECT_EQ(module.gSets[0].FirstQuestion, 0);
    EXPECT_EQ(module.gSets[0].LastQuestion, 0);
    EXPECT_EQ(module.gSets[1].FirstQuestion, 1);
    EXPECT_EQ(module.gSets[1].LastQuestion, 2);
    EXPECT_EQ(module.gSets[2].FirstQuestion, 3);
    EXPECT_EQ(module.gSets[2].LastQuestion, 3);
    EXPECT_EQ(module.gQuestions.size(), 4u);
}

// With no question read yet the same sum gives 0 - 1 = -1. A loop from FirstQuestion to
// LastQuestion then runs zero times, so code that uses the range must accept a last index below
// the first.
TEST_F(RulesParserTest, ASetLineBeforeAnyQuestionEndsAtMinusOne) {
    EXPECT_TRUE(Parse({"set a", "set b", "question Q", "answer A"}));
    ASSERT_EQ(module.gSets.size(), 2u);
    EXPECT_EQ(module.gSets[0].FirstQuestion, 0);
    EXPECT_EQ(module.gSets[0].LastQuestion, -1);
    EXPECT_EQ(module.gSets[1].FirstQuestion, 0);
    EXPECT_EQ(module.gSets[1].LastQuestion, 0);
}

// The phrase goes to A1, the latest answer at that point, and A0 gets an empty entry so that the
// indexes stay in step. Of the audio lines, the first since the question line is the question's
// even after answers, and the next one goes to A1. A2 has neither, so both lists end at index 1.
TEST_F(RulesParserTest, GivesAudioAndPhrasesToTheMostRecentAnswer) {
    EXPECT_TRUE(Parse({
        "question Q",
        "answer A0",
        "answer A1",
        "srstring phrase one",
        "audio question-audio-after-answers.wav",
        "audio a1.wav",
        "answer A2",
    }));
    const QuestionRecord& q = module.gQuestions[0];
    EXPECT_EQ(q.SrStrings, (Strings{"", "phrase one"}));
    EXPECT_EQ(q.Audio, "question-audio-after-answers.wav");
    EXPECT_EQ(q.AnswerAudio, (Strings{"", "a1.wav"}));
    EXPECT_EQ(q.Answers.size(), 3u);
}

// The value follows the half-to-even rule, so 2.5 gives 2 and 3.5 gives 4, and blanks around it
// are ignored. Negative numbers are stored without notice. The module need not be reset here,
// since each row's totalset line overwrites the number.
TEST_F(RulesParserTest, ReadsTheTotalSetValueAsAWholeNumber) {
    struct Row {
        std::string value;
        std::int16_t expected;
    };
    const std::vector<Row> rows = {
        {"5", 5}, {"  7  ", 7}, {"2.5", 2}, {"3.5", 4}, {"32767", 32767}, {"-1", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_TRUE(Parse({"totalset " + row.value, "question Q", "answer A"}));
        EXPECT_EQ(module.gTotalSets, row.expected);
    }
    EXPECT_TRUE(manager.calls.empty());
}

// The code 3 report carries the whole failing line, tag included. An audio or srstring line needs
// an owner: a set line does not provide one, and once the question has its audio the next audio
// line needs an answer. In the row with two questions the failing line is the second one, because
// it closes the first, which has no answers.
TEST_F(RulesParserTest, StopsAtTheFirstLineThatFailsAndReportsIt) {
    struct Row {
        const char* name;
        RulesCollection rules;
        std::string failingLine;
    };
    const std::vector<Row> rows = {
        {"answer as the first line", {"answer Too early", "question Q"}, "answer Too early"},
        {"audio before any question", {"set ", "audio a.wav"}, "audio a.wav"},
        {"srstring before any question", {"srstring hello"}, "srstring hello"},
        {"answer audio before the first answer",
         {"question Q", "audio q.wav", "audio a.wav", "answer A"},
         "audio a.wav"},
        {"srstring before the first answer", {"question Q", "srstring s"}, "srstring s"},
        {"question after a question without answers",
         {"question Q1", "question Q2", "answer A"},
         "question Q2"},
        {"totalset that is not a number", {"totalset many", "question Q"}, "totalset many"},
        {"totalset beyond sixteen bits", {"totalset 32768"}, "totalset 32768"},
        {"totalset with a word after the number", {"totalset 3 sets"}, "totalset 3 sets"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        manager.calls.clear();
        module = modDrillbook();
        // A copy, since the rows are const and the extra line must be added at the end.
        RulesCollection rules = row.rules;
        rules.push_back("resopen Help, never.htm");  // not read: parsing has stopped
        EXPECT_FALSE(Parse(rules));
        EXPECT_EQ(manager.calls, Strings{"ReportError(3, " + row.failingLine + ")"});
    }
}

// Nothing is rolled back on failure: the number of sets, the question begun and the command
// already sent to the manager all remain. A caller that gets false must expect tables filled up to
// the failing line.
TEST_F(RulesParserTest, KeepsWhatEarlierLinesDidWhenALineFails) {
    EXPECT_FALSE(Parse({
        "totalset 4",
        "resupdate Help, help.htm",
        "question Q",
        "srstring too early",
        "question Never read",
    }));
    EXPECT_EQ(manager.calls, (Strings{"ResourceCommand(Help, 1, [help.htm])",
                                      "ReportError(3, srstring too early)"}));
    EXPECT_EQ(module.gTotalSets, 4);
    ASSERT_EQ(module.gQuestions.size(), 1u);
    EXPECT_EQ(module.gQuestions[0].Text, "Q");
}

// The end of the script closes the last question, and there is no line to blame if that is
// impossible. The parser then throws instead of returning false, and sends no report, so callers
// have to handle both outcomes. The second script fails although its first question is complete.
TEST_F(RulesParserTest, ThrowsWhenTheScriptEndsWithoutAFinishedQuestion) {
    const std::vector<RulesCollection> scripts = {
        {"totalset 1", "set 1"},
        {"set 1", "question Q", "answer A", "question Last has no answer"},
        {"comment only"},
    };
    for (const RulesCollection& rules : scripts) {
        SCOPED_TRACE(rules.back());
        module = modDrillbook();
        EXPECT_THROW(Parse(rules), Failure);
    }
    EXPECT_TRUE(manager.calls.empty());
}

// The value is split at commas and the parts are trimmed. In these rows a resource is passed on
// only when there are exactly two parts and the second is not empty: "Help, a, b" has three and
// gives none. An empty name is sent as it is. A value of nothing but blanks makes no call and no
// report, unlike "resopen " with its single blank, which is reported as missing its ButtonID.
TEST_F(RulesParserTest, SendsResourceCommandsByTheirListLength) {
    struct Row {
        std::string line;
        Strings calls;
    };
    const std::vector<Row> rows = {
        {"resopen Culture Tips, tickets.htm", {"ResourceCommand(Culture Tips, 2, [tickets.htm])"}},
        {"resupdate Help", {"ResourceCommand(Help, 1, none)"}},
        {"resclose Help, a, b", {"ResourceCommand(Help, 0, none)"}},
        {"RESOPEN   Help ,  notes.txt   ", {"ResourceCommand(Help, 2, [notes.txt])"}},
        {"resclose Learning Strategies,", {"ResourceCommand(Learning Strategies, 0, none)"}},
        {"resopen Help,,x", {"ResourceCommand(Help, 2, none)"}},
        {"resupdate , x", {"ResourceCommand(, 1, [x])"}},
        {"resopen    ", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        manager.calls.clear();
        EXPECT_TRUE(Parse({row.line, "question Q", "answer A"}));
        EXPECT_EQ(manager.calls, row.calls);
    }
}

// Two questions show that the order is drawn both when a following question line closes a question
// and when the script ends. The order of four is random, so only its content is checked; a single
// answer leaves just {0}.
TEST_F(RulesParserTest, GivesEveryQuestionAShuffledOrderOfItsAnswers) {
    EXPECT_TRUE(Parse({
        "question Four",
        "answer a",
        "answer b",
        "answer c",
        "answer d",
        "question One",
        "answer only",
    }));
    ASSERT_EQ(module.gQuestions.size(), 2u);
    EXPECT_EQ(module.gQuestions[0].AnswerOrder.size(), 4u);
    EXPECT_TRUE(IsPermutationOfIndexes(module.gQuestions[0].AnswerOrder));
    EXPECT_EQ(module.gQuestions[1].AnswerOrder, Indexes{0});
}

// The answer orders of many questions parsed at once, from a fixed seed. What the screen
// shows of an order is its first min(answers, shown) places: every such arrangement that holds
// the right answer must be equally likely (so the right answer is at a uniformly random button
// and the wrong ones beside it a uniform choice of the others), and where the right answer
// sits must tell nothing about where it sits in the next question.
struct OrderRow {
    const char* name;
    std::size_t answers;
    // The number of buttons, passed on to ParseRules. It may be larger than the number of answers,
    // in which case all of them are shown.
    std::size_t shown;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay in the
// same namespace as OrderRow. Failures then show the row's name instead of its raw bytes.
void PrintTo(const OrderRow& row, std::ostream* os) { *os << row.name; }

// RulesParserTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnswerOrderTest : public RulesParserTest, public testing::WithParamInterface<OrderRow> {};

// Answer 0 is the right one. With four answers on three buttons there are 4 * 3 * 2 = 24
// arrangements, of which 3 * 2 * 1 = 6 lack answer 0, leaving 18 to be equally likely, or about
// 333 questions each out of 6000. Five answers all shown give 120 arrangements with about 50
// questions each.
TEST_P(AnswerOrderTest, ShowsTheRightAnswerAtAUniformButtonIndependentlyOfTheNeighbours) {
    const OrderRow& row = GetParam();
    constexpr int kQuestions = 6000;
    RulesCollection rules;
    for (int q = 0; q < kQuestions; ++q) {
        rules.push_back("question Q" + std::to_string(q));
        for (std::size_t a = 0; a < row.answers; ++a)
            rules.push_back("answer " + std::to_string(a));
    }
    // Must come before the parse, which draws the orders while it reads. The fixed seed keeps the
    // statistical verdicts below from changing between runs.
    module.gRandom.Seed(7);
    ASSERT_TRUE(ParseRules(rules, module, manager, &tool, row.shown));
    ASSERT_EQ(module.gQuestions.size(), static_cast<std::size_t>(kQuestions));

    // Keeps the iterator sums below inside the order when shown is larger than the number of
    // answers, as with the row that uses the largest size_t.
    const std::size_t places = std::min(row.answers, row.shown);
    // Every arrangement of the shown places that holds the right answer, counted.
    std::map<Indexes, long> arrangements;
    Indexes all(row.answers);
    std::iota(all.begin(), all.end(), std::int16_t{0});
    // next_permutation visits every order only when it starts from the sorted one, and the do loop
    // is needed to include that first order itself.
    do {
        const Indexes shown(all.begin(), all.begin() + static_cast<long>(places));
        // Entering each arrangement with 0 keeps one that never turns up among the counts, where
        // it must weigh against uniformity. With five answers and three places each prefix comes
        // up twice, and setting 0 again does no harm.
        if (std::find(shown.begin(), shown.end(), 0) != shown.end()) arrangements[shown] = 0;
    } while (std::next_permutation(all.begin(), all.end()));

    // Row i, column j counts the questions with the right answer at place j whose predecessor had
    // it at place i.
    std::vector<std::vector<long>> neighbours(places, std::vector<long>(places, 0));
    // One past the last place stands for no previous question, so the first question adds no pair
    // and 6000 questions give 5999.
    std::size_t previous = places;
    for (const QuestionRecord& question : module.gQuestions) {
        const Indexes& order = question.AnswerOrder;
        ASSERT_EQ(order.size(), row.answers);
        ASSERT_TRUE(IsPermutationOfIndexes(order));
        const auto right =
            static_cast<std::size_t>(std::find(order.begin(), order.end(), 0) - order.begin());
        ASSERT_LT(right, places) << "the right answer is not on a button";
        // The check above guarantees that the shown places hold answer 0, so the key was entered
        // beforehand; at would throw for an unknown one instead of quietly adding it.
        ++arrangements.at(Indexes(order.begin(), order.begin() + static_cast<long>(places)));
        if (previous < places) ++neighbours[previous][right];
        previous = right;
    }
    std::vector<long> counts;
    for (const auto& [arrangement, count] : arrangements) counts.push_back(count);
    EXPECT_TRUE(statistics::FitsUniform(counts));
    EXPECT_TRUE(statistics::FitsIndependence(neighbours));
}

// The row names become part of the test names, so they must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Rows, AnswerOrderTest,
                         testing::Values(OrderRow{"TwoAnswersOnThreeButtons", 2, 3},
                                         OrderRow{"ThreeAnswersOnThreeButtons", 3, 3},
                                         OrderRow{"FourAnswersOnThreeButtons", 4, 3},
                                         OrderRow{"FiveAnswersOnThreeButtons", 5, 3},
                                         OrderRow{"FiveAnswersAllShown", 5,
                                                  std::numeric_limits<std::size_t>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each run has its own module, since the generator lives there and leftovers of an earlier parse
// would stay in its tables. Two questions make the comparison cover more than a single draw.
TEST_F(RulesParserTest, TheSameSeedGivesTheSameOrders) {
    const RulesCollection rules = {"question A", "answer 0",   "answer 1", "answer 2",
                                   "answer 3",   "question B", "answer 0", "answer 1",
                                   "answer 2",   "answer 3",   "answer 4"};
    std::vector<Indexes> orders[2];
    for (std::vector<Indexes>& run : orders) {
        modDrillbook fresh;
        fresh.gRandom.Seed(99);
        ASSERT_TRUE(ParseRules(rules, fresh, manager, &tool, 3));
        for (const QuestionRecord& question : fresh.gQuestions) run.push_back(question.AnswerOrder);
    }
    EXPECT_EQ(orders[0], orders[1]);
}

// Parsing does not clear the module. The new script has no totalset line, so 3 remains, and New 0
// takes over the old record: its text and answers are replaced, but the audio and phrases stay
// because no new line sets them. A caller that wants none of this must pass a new modDrillbook.
TEST_F(RulesParserTest, ASecondParseResizesTheTablesAndKeepsWhatTheNewScriptDoesNotSet) {
    ASSERT_TRUE(Parse({
        "totalset 3",
        "question Old 0",
        "audio old-q0.wav",
        "answer old a0",
        "audio old-a0.wav",
        "srstring old s0",
        "answer old a1",
        "audio old-a1.wav",
        "answer old a2",
        "set 1",
        "question Old 1",
        "audio old-q1.wav",
        "answer old b0",
        "set 2",
        "question Old 2",
        "answer old c0",
    }));
    ASSERT_EQ(module.gSets.size(), 2u);
    ASSERT_EQ(module.gSets[0].FirstQuestion, 1);
    ASSERT_TRUE(Parse({
        "set A",
        "set B",
        "question New 0",
        "answer new a0",
        "question New 1",
        "answer new b0",
    }));
    EXPECT_TRUE(manager.calls.empty());
    EXPECT_EQ(module.gTotalSets, 3);
    ASSERT_EQ(module.gSets.size(), 2u);
    // A set without questions keeps the first question an earlier script gave it.
    EXPECT_EQ(module.gSets[0].FirstQuestion, 1);
    EXPECT_EQ(module.gSets[0].LastQuestion, -1);
    EXPECT_EQ(module.gSets[1].FirstQuestion, 0);
    EXPECT_EQ(module.gSets[1].LastQuestion, 1);
    ASSERT_EQ(module.gQuestions.size(), 2u);
    const QuestionRecord& q = module.gQuestions[0];
    EXPECT_EQ(q.Text, "New 0");
    EXPECT_EQ(q.Audio, "old-q0.wav");
    EXPECT_EQ(q.Answers, Strings{"new a0"});
    EXPECT_EQ(q.AnswerOrder, Indexes{0});
    // Two entries beside a single answer: the old list is not cut when the answers are, so its
    // length can also exceed that of Answers.
    EXPECT_EQ(q.AnswerAudio, (Strings{"old-a0.wav", "old-a1.wav"}));
    EXPECT_EQ(q.SrStrings, Strings{"old s0"});
    // The first question line cut the table to one record, so question 1 starts afresh.
    EXPECT_EQ(module.gQuestions[1].Text, "New 1");
    EXPECT_EQ(module.gQuestions[1].Audio, "");

    // An audio line for the first answer shrinks the old list to that answer.
    ASSERT_TRUE(Parse({"question Newer", "audio newer.wav", "answer x", "audio x.wav"}));
    EXPECT_EQ(module.gQuestions[0].Audio, "newer.wav");
    EXPECT_EQ(module.gQuestions[0].AnswerAudio, Strings{"x.wav"});
}

// What counts is an answer line in the current script, not the stored list: record 0 still holds
// "a" from the first parse, yet the second question line fails because no answer line came before
// it.
TEST_F(RulesParserTest, AQuestionNeedsAnAnswerLineEvenWhenAnEarlierScriptGaveItAnswers) {
    ASSERT_TRUE(Parse({"question Q0", "answer a", "question Q1", "answer b"}));
    EXPECT_FALSE(Parse({"question Q0 again", "question Q1 again", "answer c"}));
    EXPECT_EQ(manager.calls, Strings{"ReportError(3, question Q1 again)"});
}

}  // namespace
}  // namespace drillbook
