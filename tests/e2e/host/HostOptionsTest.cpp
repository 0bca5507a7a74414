// The host's command line: help, version, the log panel, the seed that makes a run repeatable.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <drillbook/DrillbookVersion.h>

#include "HostOptions.h"

namespace drillbook::host {
namespace {

// Puts the program name at index 0, because ParseHostOptions takes the whole argument list, as the
// direct calls in the seed test show. The vector is taken by value, so the insertion does not
// touch the caller's list.
ParsedOptions Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "drillbook-host");
    return ParseHostOptions(arguments);
}

TEST(HostOptions, HelpAndVersionAnswerAndStop) {
    const ParsedOptions help = Parse({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    // Looks for each part on its own, so the wording and layout of the help may change as long as
    // these names stay in it.
    for (const char* part :
         {"--driver", "--component <PATH>", "--recognizer", "--log", "--version", "LESSON_DIR"}) {
        EXPECT_NE(help.message.find(part), std::string::npos) << part << "\n" << help.message;
    }

    const ParsedOptions version = Parse({"--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.message, std::string("drillbook-host ") + DRILLBOOK_VERSION_STRING + "\n");
}

TEST(HostOptions, ReadsTheLessonAndTheLogSwitchAndRefusesWhatMakesNoSense) {
    const ParsedOptions plain = Parse({"lessons/sample"});
    // An assertion rather than an expectation, because the next line dereferences the options.
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->lesson, "lessons/sample");
    EXPECT_FALSE(plain.options->showLog);
    const ParsedOptions logged = Parse({"--show-log", "lessons/sample"});
    ASSERT_TRUE(logged.options);
    EXPECT_TRUE(logged.options->showLog);

    // In order: an unknown option, an unknown recogniser name, two lessons, a script without
    // --driver, and --driver without a lesson.
    const std::vector<std::vector<std::string>> refused = {
        {"--no-such-option"}, {"--recognizer", "kaldi"},
        {"one", "two"},       {"--script", "commands.txt", "lessons/sample"},
        {"--driver"},
    };
    for (const auto& arguments : refused) {
        const ParsedOptions parsed = Parse(arguments);
        EXPECT_FALSE(parsed.options) << arguments.front();
        // Help and version leave the options empty too, so only the exit code tells a refusal (2)
        // from an answered request (0).
        EXPECT_EQ(parsed.exitCode, 2) << arguments.front();
        EXPECT_FALSE(parsed.message.empty()) << arguments.front();
    }
}

TEST(HostOptions, ChoosesTheRecognizerAndTheMicrophoneNeedsARealOne) {
    using Recognizer = HostOptions::Recognizer;
    // The last two rows show how --microphone changes the default: with no recogniser named it
    // selects PocketSphinx instead of Default, while an explicit choice such as whisper is kept.
    const std::vector<std::pair<std::vector<std::string>, Recognizer>> chosen = {
        {{"lesson"}, Recognizer::Default},
        {{"--recognizer", "scripted", "lesson"}, Recognizer::Scripted},
        {{"--recognizer", "pocketsphinx", "lesson"}, Recognizer::PocketSphinx},
        {{"--recognizer", "whisper", "lesson"}, Recognizer::Whisper},
        {{"--driver", "--microphone", "lesson"}, Recognizer::PocketSphinx},
        {{"--driver", "--microphone", "--recognizer", "whisper", "lesson"}, Recognizer::Whisper},
    };
    for (const auto& [arguments, recognizer] : chosen) {
        const ParsedOptions parsed = Parse(arguments);
        ASSERT_TRUE(parsed.options) << arguments.front() << ": " << parsed.message;
        EXPECT_EQ(parsed.options->recognizer, recognizer) << arguments.front();
    }
    // An explicit scripted recogniser is not replaced by a real one when the microphone is asked
    // for; the combination is refused.
    const ParsedOptions scripted =
        Parse({"--driver", "--microphone", "--recognizer", "scripted", "lesson"});
    EXPECT_FALSE(scripted.options);
    EXPECT_EQ(scripted.exitCode, 2);
}

TEST(HostOptions, TakesASeedAsAWholeNumberAndRefusesAnythingElse) {
    // 18446744073709551615 is 2^64 - 1, the largest value of an unsigned 64-bit number, so the top
    // of the range must be read without loss.
    const ParsedOptions seeded =
        ParseHostOptions({"drillbook-host", "--seed", "18446744073709551615", "lesson"});
    ASSERT_TRUE(seeded.options) << seeded.message;
    EXPECT_EQ(seeded.options->seed, 18446744073709551615u);
    const ParsedOptions unseeded = ParseHostOptions({"drillbook-host", "lesson"});
    ASSERT_TRUE(unseeded.options);
    EXPECT_FALSE(unseeded.options->seed);

    // Only digits that fit 64 bits may pass. A plain strtoull would skip the blank in " 7", wrap
    // "-1" round to a huge number and stop quietly at the x of "12x"; 18446744073709551616 is one
    // past the largest value.
    for (const std::string bad : {"", "-1", "x", "12x", " 7", "18446744073709551616", "0x10"}) {
        const ParsedOptions parsed = ParseHostOptions({"drillbook-host", "--seed", bad, "lesson"});
        EXPECT_FALSE(parsed.options) << '"' << bad << '"';
        EXPECT_EQ(parsed.exitCode, 2) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace drillbook::host
