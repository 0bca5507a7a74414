#include "RulesLineProbe.h"

#include <cstdint>

#include "content/RulesParser.h"
#include "fakes/FakeToolManager.h"
#include "support/Errors.h"

namespace drillbook::lint {
namespace {

constexpr std::int32_t kLineFailed = 3;
// Put in place before the parse, so that even a total of 0 shows as a change.
constexpr std::int16_t kNoTotal = INT16_MIN;

// The module state a probe starts from, made once: a new one seeds its random generator from
// the system, which costs far more than the probe of a line.
const modDrillbook& Unprobed() {
    static const modDrillbook unprobed = [] {
        modDrillbook module;
        module.gTotalSets = kNoTotal;
        return module;
    }();
    return unprobed;
}

}  // namespace

ProbedLine ProbeLine(const std::string& line) {
    modDrillbook module = Unprobed();
    fakes::CallLog log;
    fakes::FakeToolManager manager(log);
    try {
        ParseRules({"question ?", "answer ?", line}, module, manager, nullptr);
    } catch (const Failure&) {
        // A question line leaves a question without answers behind: the step after the last
        // line fails, which says nothing about the line itself.
    }
    if (!manager.errors.empty()) {
        const auto& [code, message] = manager.errors.front();
        return code == kLineFailed ? ProbedLine{LineKind::Fails, {}}
                                   : ProbedLine{LineKind::Notice, message};
    }
    const QuestionRecord& probe = module.gQuestions.front();
    if (!module.gSets.empty()) return {LineKind::Set, {}};
    if (module.gQuestions.size() == 2) return {LineKind::Question, module.gQuestions.back().Text};
    if (probe.Answers.size() == 2) return {LineKind::Answer, probe.Answers.back()};
    if (!probe.Audio.empty()) return {LineKind::Audio, probe.Audio};
    if (!probe.SrStrings.empty()) return {LineKind::SrString, probe.SrStrings.front()};
    if (!manager.resources.empty()) {
        return {LineKind::Resource, manager.resources.front().resource.value_or(std::string())};
    }
    if (module.gTotalSets != kNoTotal) return {LineKind::TotalSet, {}};
    return {LineKind::Other, {}};
}

}  // namespace drillbook::lint
