// The Rules script as the host hands it to the tool: the file's bytes split into lines by the
// host's reader, then parsed into the module's tables.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <drillbook/lessonfolder/LessonFileReaders.h>
#include "FuzzCheck.h"
#include "NullToolManager.h"
#include "config/modDrillbook.h"
#include "content/RulesParser.h"
#include "support/Errors.h"

using namespace drillbook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RulesCollection rules = host::ReadRulesText(text);
    modDrillbook module;
    fuzz::NullToolManager manager;
    bool finished = false;
    try {
        finished = ParseRules(rules, module, manager, nullptr);
        fuzz::Check(finished || manager.notices > 0, "a failed line is reported");
    } catch (const Failure&) {
        // The script ended without a finished question: the caller reports this.
    }
    // A script read to its end gives every set a range inside the question table; after a
    // failed line the tables hold what the earlier lines did and are not used.
    if (finished) {
        const auto questions = static_cast<std::int64_t>(module.gQuestions.size());
        for (const SetRecord& set : module.gSets) {
            fuzz::Check(set.FirstQuestion >= 0 && set.FirstQuestion < questions &&
                            set.LastQuestion >= -1 && set.LastQuestion < questions,
                        "a set's questions lie inside the question table");
        }
    }
    for (const QuestionRecord& question : module.gQuestions) {
        fuzz::Check(question.AnswerOrder.size() <= question.Answers.size(),
                    "the answer order names existing answers only");
        for (const std::int16_t index : question.AnswerOrder) {
            fuzz::Check(index >= 0 && static_cast<std::size_t>(index) < question.Answers.size(),
                        "the answer order names existing answers only");
        }
    }
    return 0;
}
