#include "content/RulesParser.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Conversions.h"
#include "config/SettingParsers.h"
#include "support/Errors.h"
#include "tool/ToolManager.h"

namespace drillbook {
namespace {

// Manager notice codes of the script.
constexpr std::int32_t kLineFailed = 3;
constexpr std::int32_t kTagWithoutValue = 12;

// The set, question and answer counters are 16 bits wide, like the indexes they become.
std::int16_t Next(std::int16_t index) {
    if (index == INT16_MAX) throw ConversionError("Overflow");
    return static_cast<std::int16_t>(index + 1);
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A script line split at its first blank: the lower-cased tag before it and the value after
// it. A line without a blank, or starting with one, has an empty tag.
struct ScriptLine {
    std::string tag;
    std::string_view value;
};

ScriptLine SplitLine(std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) return {};
    ScriptLine result{std::string(line.substr(0, blank)), line.substr(blank + 1)};
    for (char& c : result.tag) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

// Fills `order` with the answers 0 to count - 1 in a random order whose first `shown` places
// are the ones on screen: a uniform permutation, in which the right answer 0, when it falls
// beyond the shown places, changes place with a uniformly random one of them. The right answer
// is then always shown, at a uniformly random place, and the wrong ones shown beside it stay a
// uniform random choice of the others, in a uniform order.
void OrderAnswers(std::vector<std::int16_t>& order, std::size_t count, std::size_t shown,
                  RandomGenerator& generator) {
    order.resize(count);
    std::iota(order.begin(), order.end(), std::int16_t{0});
    ShuffleIndices(order, generator);
    const auto places = static_cast<std::ptrdiff_t>(std::min(shown, count));
    const auto right = std::find(order.begin(), order.end(), std::int16_t{0});
    if (places > 0 && right - order.begin() >= places) {
        const auto place = static_cast<std::ptrdiff_t>(
            generator.Between(0, static_cast<std::uint64_t>(places) - 1));
        std::iter_swap(right, order.begin() + place);
    }
}

// The parser's state machine over the module's tables.
class RulesReader {
  public:
    RulesReader(modDrillbook& module, ToolManager& manager, IToolTalk* tool,
                std::size_t shownAnswers)
        : module_(module), manager_(manager), tool_(tool), shownAnswers_(shownAnswers) {}

    // Handles one line; throws when the line fails.
    void Read(std::string_view line);
    // The step after the last line; throws when the last question cannot be finished.
    void Finish();

  private:
    using Handler = void (RulesReader::*)(std::string_view);
    struct TagRule {
        std::string_view tag;
        const char* noValueNotice;
        Handler handler;
    };
    static const std::array<TagRule, 8> kRules;

    void TotalSet(std::string_view value);
    void Set();
    void Question(std::string_view value);
    void Answer(std::string_view value);
    void Audio(std::string_view value);
    void SrString(std::string_view value);
    void ResOpen(std::string_view value) { ResourceCommand(value, ResourceAction::Open); }
    void ResClose(std::string_view value) { ResourceCommand(value, ResourceAction::Close); }
    void ResUpdate(std::string_view value) { ResourceCommand(value, ResourceAction::Update); }
    void ResourceCommand(std::string_view value, std::int32_t action);

    QuestionRecord& CurrentQuestion();
    // The current answer's index; throws when the question has no answer line yet.
    std::size_t CurrentAnswer() const;
    void FinishQuestion();

    modDrillbook& module_;
    ToolManager& manager_;
    IToolTalk* tool_;
    std::size_t shownAnswers_;
    std::int16_t set_ = -1;
    std::int16_t question_ = -1;
    std::int16_t answer_ = -1;
    bool setStartPending_ = false;
    bool questionAudioPending_ = false;
};

const std::array<RulesReader::TagRule, 8> RulesReader::kRules = {{
    {"totalset", "TOTALSET has no value in Rules script", &RulesReader::TotalSet},
    {"question", "QUESTION has no text in RUles script", &RulesReader::Question},
    {"answer", "ANSWER has no text in Rules script", &RulesReader::Answer},
    {"audio", "AUDIO tag has no filename in Rules script", &RulesReader::Audio},
    {"srstring", "SRSTRING tag has no speech string in Rules script", &RulesReader::SrString},
    {"resopen", "RESOPEN script tag found with no ButtonID.", &RulesReader::ResOpen},
    {"resclose", "RESCLOSE script tag found with no ButtonID.", &RulesReader::ResClose},
    {"resupdate", "RESUPDATE script tag found with no ButtonID.", &RulesReader::ResUpdate},
}};

void RulesReader::Read(std::string_view line) {
    const ScriptLine parts = SplitLine(line);
    // A set line needs nothing after its blank.
    if (parts.tag == "set") {
        Set();
        return;
    }
    for (const TagRule& rule : kRules) {
        if (parts.tag != rule.tag) continue;
        if (parts.value.empty()) {
            manager_.ReportError(tool_, kTagWithoutValue, rule.noValueNotice);
        } else {
            (this->*rule.handler)(parts.value);
        }
        return;
    }
}

void RulesReader::TotalSet(std::string_view value) { module_.gTotalSets = WholeNumber16(value); }

void RulesReader::Set() {
    set_ = Next(set_);
    module_.gSets.resize(static_cast<std::size_t>(set_) + 1);
    if (set_ >= 1) module_.gSets[static_cast<std::size_t>(set_) - 1].LastQuestion = question_;
    setStartPending_ = true;
}

void RulesReader::Question(std::string_view value) {
    if (question_ >= 0) FinishQuestion();
    question_ = Next(question_);
    module_.gQuestions.resize(static_cast<std::size_t>(question_) + 1);
    module_.gQuestions.back().Text = std::string(value);
    answer_ = -1;
    if (setStartPending_) {
        module_.gSets[static_cast<std::size_t>(set_)].FirstQuestion = question_;
        setStartPending_ = false;
    }
    questionAudioPending_ = true;
}

void RulesReader::Answer(std::string_view value) {
    QuestionRecord& question = CurrentQuestion();
    answer_ = Next(answer_);
    const std::size_t count = static_cast<std::size_t>(answer_) + 1;
    question.Answers.resize(count);
    question.AnswerOrder.resize(count);
    question.Answers.back() = std::string(value);
}

void RulesReader::Audio(std::string_view value) {
    QuestionRecord& question = CurrentQuestion();
    // The first audio line after a question line is the question's own, wherever it stands.
    if (questionAudioPending_) {
        question.Audio = std::string(value);
        questionAudioPending_ = false;
        return;
    }
    const std::size_t a = CurrentAnswer();
    question.AnswerAudio.resize(a + 1);
    question.AnswerAudio[a] = std::string(value);
}

void RulesReader::SrString(std::string_view value) {
    QuestionRecord& question = CurrentQuestion();
    const std::size_t a = CurrentAnswer();
    question.SrStrings.resize(a + 1);
    question.SrStrings[a] = std::string(value);
}

void RulesReader::ResourceCommand(std::string_view value, std::int32_t action) {
    std::vector<std::string> list;
    const std::int16_t count = SplitList(TrimSpaces(value), list);
    if (count == 0) return;
    const std::optional<std::string> resource =
        count == 2 ? std::optional<std::string>(list[1]) : std::nullopt;
    manager_.ResourceCommand(list[0], action, resource);
}

QuestionRecord& RulesReader::CurrentQuestion() {
    if (question_ < 0) throw Failure("No question line before this line");
    return module_.gQuestions[static_cast<std::size_t>(question_)];
}

std::size_t RulesReader::CurrentAnswer() const {
    if (answer_ < 0) throw Failure("No answer line before this line");
    return static_cast<std::size_t>(answer_);
}

// Gives the current question its answer order. A question that got no answer line in this
// script cannot be finished, even if an earlier script left answers in its record.
void RulesReader::FinishQuestion() {
    QuestionRecord& question = CurrentQuestion();
    OrderAnswers(question.AnswerOrder, CurrentAnswer() + 1, shownAnswers_, module_.gRandom);
}

void RulesReader::Finish() {
    if (set_ >= 0) module_.gSets[static_cast<std::size_t>(set_)].LastQuestion = question_;
    FinishQuestion();
}

}  // namespace

bool ParseRules(const RulesCollection& rules, modDrillbook& module, ToolManager& manager,
                IToolTalk* tool, std::size_t shownAnswers) {
    RulesReader reader(module, manager, tool, shownAnswers);
    for (const std::string& line : rules) {
        try {
            reader.Read(line);
        } catch (const std::exception&) {
            manager.ReportError(tool, kLineFailed, line);
            return false;
        }
    }
    reader.Finish();
    return true;
}

}  // namespace drillbook
