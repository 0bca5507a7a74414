#include "RulesCheck.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "NearestKey.h"
#include "RulesLineProbe.h"
#include "content/RulesParser.h"
#include "fakes/FakeToolManager.h"
#include "platform/recognizer/PhraseGrammar.h"
#include "support/Errors.h"
#include "tool/SettingsCollection.h"

namespace drillbook::lint {
namespace {

// The error code under which the parser's notice carries the text of the line it failed on.
constexpr std::int32_t kLineFailed = 3;

// Where the records of the parsed tables stand in the script.
struct QuestionLines {
    int line = 0;
    std::vector<int> answers;
    bool soundBeforeAnswers = false;
    int firstAudio = 0;   // the first audio line of the question, or 0
    int ignoredLine = 0;  // the first line between the question and its answers that the parser
                          // ignores, or 0
};

// The tags the parser takes, for suggestions: each is asked of the parser itself.
const std::vector<std::string>& KnownTags() {
    // Built once, on the first call. A tag stays in the list only if the probe recognises it with
    // the value 1, so no suggestion names a tag that the probe would ignore.
    static const std::vector<std::string> known = [] {
        std::vector<std::string> tags;
        for (const char* tag : {"totalset", "set", "question", "audio", "answer", "srstring",
                                "resopen", "resclose", "resupdate"}) {
            if (ProbeLine(std::string(tag) + " 1").kind != LineKind::Other) tags.push_back(tag);
        }
        return tags;
    }();
    return known;
}

bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// Whether `tag` is one the parser takes, in any case.
bool IsKnownTag(std::string_view tag) {
    const auto& known = KnownTags();
    return std::any_of(known.begin(), known.end(), [&](const std::string& name) {
        return name.size() == tag.size() &&
               std::equal(name.begin(), name.end(), tag.begin(), [](char a, char b) {
                   return CaseInsensitiveLess::Fold(a) == CaseInsensitiveLess::Fold(b);
               });
    });
}

// Why the parser ignores a line, or nothing for a blank line.
std::optional<std::string> WhyIgnored(const std::string& line) {
    if (IsBlank(line)) return std::nullopt;
    if (line.front() == ' ') return "the line starts with a blank: the tool ignores it";
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) {
        return "no blank between tag and value: the tool ignores this line";
    }
    const std::string tag = line.substr(0, blank);
    if (IsKnownTag(tag)) {
        return "\"" + tag + "\" with no value the tool takes: the tool ignores this line";
    }
    std::string message = "unknown tag \"" + tag + "\": the tool ignores this line";
    if (auto nearest = NearestKey(tag, KnownTags())) {
        message += "; did you mean \"" + *nearest + "\"?";
    }
    return message;
}

struct ScriptOutline {
    std::vector<LineKind> kinds;  // of each line; its text is probed again where needed
    std::vector<QuestionLines> questions;
    std::vector<int> setsWithoutQuestions;
    std::vector<int> setLines;
    int lastTotalSet = 0;
    int sets = 0;
};

// The kind of each line by the parser's probe. The parser ignores a line whose tag it does not
// take whatever its value, so a run of lines of one such tag (a padded script) is probed once.
class LineClassifier {
  public:
    LineKind KindOf(const std::string& line) {
        const std::size_t blank = line.find(' ');
        const bool tagged = blank != 0 && blank != std::string::npos;
        if (tagged && !ignoredTag_.empty() && blank == ignoredTag_.size() &&
            line.compare(0, blank, ignoredTag_) == 0) {
            return LineKind::Other;
        }
        const LineKind kind = ProbeLine(line).kind;
        if (tagged && kind == LineKind::Other &&
            !IsKnownTag(std::string_view(line).substr(0, blank))) {
            ignoredTag_.assign(line, 0, blank);
        }
        return kind;
    }

  private:
    std::string ignoredTag_;  // the last tag the parser was seen to ignore, or empty
};

ScriptOutline Outline(const RulesCollection& rules) {
    ScriptOutline outline;
    outline.kinds.reserve(rules.size());
    LineClassifier classifier;
    int openSet = 0;  // the line of a set line not yet followed by a question, or 0
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const LineKind kind = classifier.KindOf(rules[i]);
        switch (kind) {
            case LineKind::Set:
                outline.setLines.push_back(number);
                if (openSet != 0) outline.setsWithoutQuestions.push_back(openSet);
                openSet = number;
                ++outline.sets;
                break;
            case LineKind::Question:
                outline.questions.push_back({number, {}});
                openSet = 0;
                break;
            case LineKind::Answer:
                if (!outline.questions.empty()) outline.questions.back().answers.push_back(number);
                break;
            case LineKind::Audio:
                if (!outline.questions.empty()) {
                    QuestionLines& question = outline.questions.back();
                    if (question.answers.empty()) question.soundBeforeAnswers = true;
                    if (question.firstAudio == 0) question.firstAudio = number;
                }
                break;
            case LineKind::Other:
                if (!outline.questions.empty() && outline.questions.back().answers.empty() &&
                    outline.questions.back().ignoredLine == 0 && !IsBlank(rules[i])) {
                    outline.questions.back().ignoredLine = number;
                }
                break;
            case LineKind::TotalSet:
                outline.lastTotalSet = number;
                break;
            default:
                break;
        }
        outline.kinds.push_back(kind);
    }
    if (openSet != 0) outline.setsWithoutQuestions.push_back(openSet);
    return outline;
}

struct ParseResult {
    modDrillbook module;
    std::optional<int> failedLine;  // the line that stopped the parser
    bool finished = false;          // false when the step after the last line failed
};

// The parser's verdict on `lines`: the text of the line that failed, if any.
std::optional<std::string> FailedLineText(const RulesCollection& lines, modDrillbook& module,
                                          bool& finished) {
    fakes::CallLog log;
    fakes::FakeToolManager manager(log);
    finished = true;
    try {
        ParseRules(lines, module, manager, nullptr);
    } catch (const Failure&) {
        finished = false;
    }
    for (const auto& [code, message] : manager.errors) {
        if (code == kLineFailed) return message;
    }
    return std::nullopt;
}

ParseResult Parse(const RulesCollection& rules) {
    ParseResult result;
    const std::optional<std::string> failed = FailedLineText(rules, result.module, result.finished);
    if (!failed) return result;
    // The parser names the line by its text. A prefix of the script fails exactly when it holds
    // that line, so the first line of that text whose prefix fails is found by halving: a few
    // parses, however many lines share the text.
    std::vector<std::size_t> sameText;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        if (rules[i] == *failed) sameText.push_back(i);
    }
    const auto first = std::partition_point(sameText.begin(), sameText.end(), [&](std::size_t i) {
        modDrillbook scratch;
        bool finished = false;
        const RulesCollection prefix(rules.begin(), rules.begin() + static_cast<long>(i) + 1);
        return !FailedLineText(prefix, scratch, finished);
    });
    if (first != sameText.end()) result.failedLine = static_cast<int>(*first) + 1;
    return result;
}

}  // namespace

RulesFindings CheckRules(const RulesCollection& rules, std::int16_t answerButtons,
                         const std::string& fileName, std::vector<Diagnostic>& diagnostics) {
    RulesFindings findings;
    auto report = [&](int line, Severity severity, const std::string& message) {
        diagnostics.emplace_back(fileName, line, severity, message);
    };

    const ScriptOutline outline = Outline(rules);
    // A line the parser ignores or warns about has a finding: a script of such lines has as
    // many, which are made room for at once.
    diagnostics.reserve(diagnostics.size() +
                        static_cast<std::size_t>(std::count_if(
                            outline.kinds.begin(), outline.kinds.end(), [](LineKind kind) {
                                return kind == LineKind::Other || kind == LineKind::Notice;
                            })));
    // The message of an ignored line that has a tag and a blank after it depends on the tag
    // alone; padded scripts repeat one, so the message of the last tag is kept.
    std::string lastTag;
    std::optional<std::string> lastWhy;
    for (std::size_t i = 0; i < outline.kinds.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const LineKind kind = outline.kinds[i];
        const bool hasText = kind == LineKind::Notice || kind == LineKind::Resource ||
                             kind == LineKind::Audio || kind == LineKind::SrString;
        const ProbedLine probed = hasText ? ProbeLine(rules[i]) : ProbedLine{kind, {}};
        if (probed.kind == LineKind::Notice) report(number, Severity::Warning, probed.text);
        if (probed.kind == LineKind::Other) {
            const std::size_t blank = rules[i].find(' ');
            if (blank == 0 || blank == std::string::npos || IsBlank(rules[i])) {
                if (const auto why = WhyIgnored(rules[i])) report(number, Severity::Warning, *why);
            } else {
                if (lastTag.empty() || rules[i].compare(0, blank, lastTag) != 0 ||
                    lastTag.size() != blank) {
                    lastTag = rules[i].substr(0, blank);
                    lastWhy = WhyIgnored(rules[i]);
                }
                if (lastWhy) report(number, Severity::Warning, *lastWhy);
            }
        }
        if (probed.kind == LineKind::Resource && !probed.text.empty()) {
            findings.resources.push_back({number, probed.text});
        }
        if (probed.kind == LineKind::Audio) findings.audioFiles.push_back({number, probed.text});
        if (probed.kind == LineKind::SrString) {
            findings.speechStrings.push_back({number, probed.text});
        }
    }

    findings.setLines = outline.setLines;
    const ParseResult parsed = Parse(rules);
    if (parsed.failedLine) {
        report(*parsed.failedLine, Severity::Error,
               "the tool cannot use this line and stops reading the script here (\"Invalid "
               "Rules\")");
        return findings;
    }
    if (!parsed.finished) {
        report(static_cast<int>(rules.size()), Severity::Error,
               outline.questions.empty()
                   ? "the script has no question line; the tool cannot start"
                   : "the last question (line " + std::to_string(outline.questions.back().line) +
                         ") has no answer line; the tool cannot start");
        return findings;
    }

    const modDrillbook& module = parsed.module;
    for (std::size_t q = 0; q < module.gQuestions.size() && q < outline.questions.size(); ++q) {
        const QuestionRecord& question = module.gQuestions[q];
        const QuestionLines& lines = outline.questions[q];
        if (question.Answers.size() < static_cast<std::size_t>(answerButtons)) {
            report(lines.line, Severity::Error,
                   "question has " + std::to_string(question.Answers.size()) +
                       " answers; the screen has " + std::to_string(answerButtons) +
                       " answer buttons");
        } else if (question.Answers.size() > static_cast<std::size_t>(answerButtons)) {
            report(lines.line, Severity::Warning,
                   "question has " + std::to_string(question.Answers.size()) +
                       " answers; the screen shows " + std::to_string(answerButtons) +
                       ": the right one and a random choice of the others");
        }
        // Without a sound line of its own the question takes the first audio line after it,
        // its first answer's sound, and that answer is left without one.
        const bool tookAnswerSound = !lines.soundBeforeAnswers && lines.firstAudio != 0;
        if (tookAnswerSound) {
            std::string message =
                "question has no audio line before its first answer, so the "
                "tool plays audio/" +
                question.Audio + " (line " + std::to_string(lines.firstAudio) +
                "), meant for an answer, as the question's sound";
            if (lines.ignoredLine != 0) {
                message += "; line " + std::to_string(lines.ignoredLine) + " (\"" +
                           rules[static_cast<std::size_t>(lines.ignoredLine) - 1] +
                           "\") is ignored";
            }
            report(lines.line, Severity::Warning, message);
        }
        // The words the recogniser hears for each answer, with the line of the first answer.
        std::map<std::vector<std::string>, int> heard;
        for (std::size_t a = 0; a < question.Answers.size() && a < lines.answers.size(); ++a) {
            if (a < question.SrStrings.size() && !question.SrStrings[a].empty()) {
                const auto words = platform::PhraseGrammar::Words(question.SrStrings[a]);
                const auto [first, isNew] = heard.emplace(words, lines.answers[a]);
                if (!words.empty() && !isNew) {
                    report(lines.answers[a], Severity::Warning,
                           "answer's srstring \"" + question.SrStrings[a] +
                               "\" is heard as the same words as the answer's on line " +
                               std::to_string(first->second) +
                               ": the recogniser cannot tell them apart");
                }
            }
            // A question without any sound is a silent one; one with sounds misses this one.
            const bool explained = (a == 0 && tookAnswerSound) || lines.firstAudio == 0;
            if (!explained &&
                (a >= question.AnswerAudio.size() || question.AnswerAudio[a].empty())) {
                report(lines.answers[a], Severity::Warning, "answer has no audio line");
            }
            if (a >= question.SrStrings.size() || question.SrStrings[a].empty()) {
                report(lines.answers[a], Severity::Warning, "answer has no srstring line");
            }
        }
    }
    for (int line : outline.setsWithoutQuestions) {
        report(line, Severity::Error, "set has no question");
    }
    if (outline.lastTotalSet == 0) {
        report(0, Severity::Error, "no \"totalset\" line: the screen offers no set");
    } else if (module.gTotalSets != outline.sets) {
        report(outline.lastTotalSet, Severity::Error,
               "\"totalset\" is " + std::to_string(module.gTotalSets) + " but the script has " +
                   std::to_string(outline.sets) + " set lines");
    }
    return findings;
}

}  // namespace drillbook::lint
