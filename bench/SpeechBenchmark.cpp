// The recogniser's real-time factor with its rejection model: every speech string of the
// sample lesson, said by a fixed set of synthesised voices (espeak-ng), decoded as fast as the
// engine can against the phrases of its question at the default rejection threshold. The
// factor is decoding time over seconds of sound. Beside it: how many answers are recognised as
// said, taken for another phrase or wrongly rejected, and how many of a fixed set of sentences
// that are none of the phrases are rejected; and the end of utterance: the seconds of sound
// from the end of an answer's speech to the end of its utterance (where the verdict is made)
// at the sample lesson's settings, median and 90th percentile.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <drillbook/lessonfolder/LessonFileReaders.h>
#include "BenchReport.h"
#include "SpokenPhrases.h"
#include "content/RulesParser.h"
#include "fakes/FakeToolManager.h"
#include "platform/audio/SoundClip.h"
#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/SphinxEngine.h"

namespace {

using namespace drillbook;

constexpr double kGoal = 0.03;
constexpr std::int32_t kDefaultThreshold = 2;

// Said against each question's phrases; a right verdict is a rejection.
const char* const kOutOfGrammar[] = {
    "the weather is lovely today", "could you open the window please",
    "i would like a cup of tea",   "my brother lives in the city",
    "where did you park the car",  "we are going to the beach tomorrow",
};

// Seconds from the start of the file to the end of its speech (the last sample above a
// whisper).
double SpeechEnd(const std::string& path) {
    const auto clip = drillbook::platform::SoundClip::Load(path);
    if (!clip) return 0.0;
    const std::vector<std::int16_t> samples = clip->MonoPcm16(16000);
    const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                   [](std::int16_t sample) { return std::abs(sample) > 300; });
    return static_cast<double>(samples.rend() - last) / 16000.0;
}

// The value below which `share` of the sorted values lie.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

std::vector<QuestionRecord> SampleQuestions() {
    std::ifstream in(DRILLBOOK_SAMPLE_LESSON "/rules.txt");
    std::ostringstream text;
    text << in.rdbuf();
    modDrillbook module;
    fakes::CallLog log;
    fakes::FakeToolManager manager(log);
    ParseRules(host::ReadRulesText(text.str()), module, manager, nullptr);
    return module.gQuestions;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = drillbook::bench::QuickMode(argc, argv);
    const std::vector<drillbook::testing::Voice> voices =
        quick ? std::vector<drillbook::testing::Voice>{{"en-us", 150}}
              : std::vector<drillbook::testing::Voice>{
                    {"en-us", 150}, {"en-us+f3", 120}, {"en", 190}, {"en-us+m3", 160}};
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("drillbook-bench-speech-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    drillbook::platform::SphinxEngine engine([](const std::string&) {});
    if (!engine.Connect(drillbook::platform::LanguageModels::ModelFolder(""), "en-us")) {
        std::printf("Speech: not run (no en-us recogniser model)\n");
        return 1;
    }
    // The sample's timeouts: 2 s for an utterance, 0.5 s of silence after a partial phrase.
    drillbook::platform::CaptureSession::Limits limits;
    limits.utterance = 2.0;
    limits.silence = 0.5;
    limits.wholePhraseSilence = drillbook::platform::CaptureSession::kWholePhraseSilence;
    engine.SetPostSpeechSeconds(limits.wholePhraseSilence);
    std::vector<double> endings;
    double sound = 0.0, decoding = 0.0;
    int said = 0, right = 0, rejected = 0;
    const std::vector<QuestionRecord> questions = SampleQuestions();
    for (const drillbook::QuestionRecord& question : questions) {
        for (const std::string& phrase : question.SrStrings) {
            for (const drillbook::testing::Voice& voice : voices) {
                const std::string path =
                    (folder / ("said" + std::to_string(said) + ".wav")).string();
                if (!drillbook::testing::Speak(phrase, voice, path)) {
                    std::printf("Speech: not run (espeak-ng cannot speak)\n");
                    return 1;
                }
                const auto result =
                    engine.DecodeFile(path, question.SrStrings, kDefaultThreshold, limits);
                if (!result) continue;
                ++said;
                if (result->capture.end == drillbook::platform::CaptureSession::End::Utterance) {
                    endings.push_back(result->capture.seconds - SpeechEnd(path));
                }
                right += result->phrase == phrase;
                rejected += !result->phrase;
                sound += result->capture.seconds;
                decoding += result->decodeSeconds;
            }
        }
        if (quick) break;
    }
    int others = 0, rejectedOthers = 0;
    for (std::size_t i = 0; i < std::size(kOutOfGrammar) && !questions.empty(); ++i) {
        const QuestionRecord& question = questions[i % questions.size()];
        for (const drillbook::testing::Voice& voice : voices) {
            const std::string path =
                (folder / ("other" + std::to_string(others) + ".wav")).string();
            if (!drillbook::testing::Speak(kOutOfGrammar[i], voice, path)) continue;
            const auto result =
                engine.DecodeFile(path, question.SrStrings, kDefaultThreshold, limits);
            if (!result) continue;
            ++others;
            rejectedOthers += !result->phrase;
            sound += result->capture.seconds;
            decoding += result->decodeSeconds;
        }
        if (quick) break;
    }
    std::filesystem::remove_all(folder);
    const double factor = sound > 0 ? decoding / sound : 0.0;
    auto percent = [](int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; };
    std::printf(
        "Speech recognition (%d answers and %d other sentences, %.1f s of sound, %zu voices): "
        "real-time factor %.4f = %.2fx the goal of %.2f; answers recognised as said %.1f%%, "
        "taken for another phrase %.1f%%, wrongly rejected %.1f%%; other sentences rejected "
        "%.1f%%\n",
        said, others, sound, voices.size(), factor, factor / kGoal, kGoal, percent(right, said),
        percent(said - right - rejected, said), percent(rejected, said),
        percent(rejectedOthers, others));
    std::printf(
        "End of utterance (%zu answers, sample settings): end of speech to the verdict's "
        "decision, in seconds of sound: median %.3f s, 90th percentile %.3f s (goal: median "
        "<= 0.200 s)\n",
        endings.size(), Percentile(endings, 0.5), Percentile(endings, 0.9));
    return 0;
}
