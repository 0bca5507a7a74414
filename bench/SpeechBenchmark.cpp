// The recogniser's accuracy across learners, its real-time factor and its end of utterance.
//
// Every phrase of the sample lesson's questions and of a few questions with longer and
// shorter phrases (one to eight words) is said by English voices of espeak-ng (American,
// British, Scottish and others) and by voices of other languages reading the English text, as
// accented learners do, at speeds from 120 to 190 words a minute, and heard in four conditions:
// clean, long silences before and after, and white noise at 20 dB and at 10 dB signal-to-noise.
// Each answer is decoded as fast as the engine can against the phrases of its question at the
// rejection threshold (the default unless --threshold N), and judged: recognised as said,
// wrongly rejected, or taken for another phrase. Sentences that are none of the phrases, said
// the same ways, should be rejected. Printed per voice, per condition, per speed and per
// phrase length, as Markdown tables; the last line sums the figures up against the goals.
//
// Near misses, a phrase of a question with one word changed ("three fifty" for "three
// fifteen"), said against that question, should be rejected too. `--recognizer whisper`
// measures the Whisper recogniser (the model named by $DRILLBOOK_SR_WHISPER_MODEL, else the
// default) instead of PocketSphinx, one voice at a time, as its model takes two threads.
//
// Beside that: the real-time factor (decoding time over seconds of sound) and the time from the
// end of an answer's speech to its verdict, over every answer in every condition (rejected ones
// and those taken for another phrase too), at the sample lesson's settings, median and 90th
// percentile: the seconds of sound from the end of the speech to the end of the capture, which a
// live capture hears in real time, and then the decoding still left once the capture has read
// its last sound.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <drillbook/lessonfolder/LessonFileReaders.h>
#include "BenchReport.h"
#include "SpokenPhrases.h"
#include "content/RulesParser.h"
#include "fakes/FakeToolManager.h"
#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/PhraseGrammar.h"
#include "platform/recognizer/SphinxEngine.h"
#include "platform/recognizer/WhisperEngine.h"
#include "platform/recognizer/WhisperModelFolder.h"
#include "platform/recognizer/WhisperVerdict.h"

namespace {

using namespace drillbook;
using testing::Surroundings;

constexpr double kRealTimeGoal = 0.03;
constexpr double kLatencyGoal = 0.2;
constexpr double kSaidGoal = 97.0;
constexpr double kRejectedGoal = 3.0;
constexpr double kOthersRejectedGoal = 95.0;
constexpr double kAnotherGoal = 1.0;
constexpr double kVoiceGoal = 93.0;
constexpr std::int32_t kDefaultThreshold = 2;
// Voices measured at once.
constexpr std::size_t kThreads = 4;

struct LearnerVoice {
    const char* name;  // espeak-ng voice
    const char* learner;
};

const LearnerVoice kVoices[] = {
    {"en-us", "American"},
    {"en-us+f3", "American, female"},
    {"en-us-nyc", "New York"},
    {"en-gb", "British"},
    {"en-gb-x-rp", "British, received pronunciation"},
    {"en-gb-scotland", "Scottish"},
    {"en-gb-x-gbclan", "Lancaster"},
    {"en-gb-x-gbcwmd", "West Midlands"},
    {"en-029", "Caribbean"},
    {"de", "German reading English"},
    {"fr-fr", "French reading English"},
    {"es", "Spanish reading English"},
    {"it", "Italian reading English"},
    {"pt-br", "Brazilian reading English"},
    {"pl", "Polish reading English"},
    {"nl", "Dutch reading English"},
    {"cmn", "Mandarin reading English"},
    {"hi", "Hindi reading English"},
    {"vi", "Vietnamese reading English"},
};

// Each voice says its phrases at these speeds in turn.
constexpr int kSpeeds[] = {120, 140, 160, 175, 190};

struct Condition {
    const char* name;
    Surroundings around;
};

const Condition kConditions[] = {
    {"clean", {0.3, 0.0, std::nullopt, 0}},
    {"silence 1.5 s before and after", {1.5, 1.5, std::nullopt, 0}},
    {"noise 20 dB", {0.5, 0.8, 20.0, 0}},
    {"noise 10 dB", {0.5, 0.8, 10.0, 0}},
};

// Questions beside the sample's: one word, and six to eight words, some alike but for a word.
const std::vector<std::vector<std::string>> kMoreQuestions = {
    {"hello", "thanks", "goodbye"},
    {"i would like a single ticket", "i would like a return ticket",
     "i would like to sit by the window"},
    {"what time does the next train leave", "how long does the journey take",
     "can you help me carry my bags please"},
    {"could you call a taxi for me", "where can i buy a newspaper",
     "is there a bank near the hotel"},
};

// Said against the phrases of a question; a right verdict is a rejection.
const char* const kOutOfGrammar[] = {
    "sorry",
    "the weather is lovely today",
    "could you open the window please",
    "i would like a cup of tea",
    "my brother lives in the city",
    "where did you park the car",
    "we are going to the beach tomorrow",
    "i do not know",
    "my phone is broken",
    "the museum opens at nine in the morning",
    "yesterday it rained",
    "please speak more slowly",
};

// A phrase of question `question` (in the sample's order, then kMoreQuestions') with one
// word changed; a right verdict is a rejection.
struct NearMiss {
    std::size_t question;
    const char* said;
};
const NearMiss kNearMisses[] = {
    {0, "at the ticket machine"},
    {2, "to platform five"},
    {3, "a tea please"},
    {5, "an orange"},
    {6, "three fifty"},
    {7, "thursday"},
    {8, "good night sleep tight"},
    {9, "yellow"},
    {10, "i would like a double ticket"},
    {11, "what time does the last train leave"},
};

struct Tally {
    int said = 0;
    int right = 0;
    int rejected = 0;
    int others = 0;
    int othersRejected = 0;
    int nearMisses = 0;
    int nearMissesRejected = 0;

    int Another() const { return said - right - rejected; }
    void Add(const Tally& more) {
        said += more.said;
        right += more.right;
        rejected += more.rejected;
        others += more.others;
        othersRejected += more.othersRejected;
        nearMisses += more.nearMisses;
        nearMissesRejected += more.nearMissesRejected;
    }
};

double Percent(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// Seconds from the start of the speech's samples to the end of their speech (the last sample
// above a whisper).
double SpeechEnd(const std::vector<std::int16_t>& samples) {
    const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                   [](std::int16_t sample) { return std::abs(sample) > 300; });
    return static_cast<double>(samples.rend() - last) / testing::kSpeechRate;
}

// The value below which `share` of the sorted values lie.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index =
        static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

std::vector<std::vector<std::string>> SampleQuestions() {
    std::ifstream in(DRILLBOOK_SAMPLE_LESSON "/rules.txt");
    std::ostringstream text;
    text << in.rdbuf();
    modDrillbook module;
    fakes::CallLog log;
    fakes::FakeToolManager manager(log);
    ParseRules(host::ReadRulesText(text.str()), module, manager, nullptr);
    std::vector<std::vector<std::string>> questions;
    for (const QuestionRecord& question : module.gQuestions)
        questions.push_back(question.SrStrings);
    return questions;
}

// One row of a table: the answers' verdicts and the other sentences rejected.
void PrintRow(const std::string& name, const Tally& tally) {
    std::printf("| %s | %d | %.1f%% | %.1f%% | %.1f%% | %d | %.1f%% | %d | %.1f%% |\n",
                name.c_str(), tally.said, Percent(tally.right, tally.said),
                Percent(tally.rejected, tally.said), Percent(tally.Another(), tally.said),
                tally.others, Percent(tally.othersRejected, tally.others), tally.nearMisses,
                Percent(tally.nearMissesRejected, tally.nearMisses));
}

// The rows, then `groups` (rows that sum up some of them), then all of them.
void PrintTable(const char* heading, const std::vector<std::pair<std::string, Tally>>& rows,
                const std::vector<std::pair<std::string, Tally>>& groups = {}) {
    std::printf(
        "\n| %s | answers | judged as said | wrongly rejected | taken for another phrase | "
        "out-of-grammar sentences | out-of-grammar rejected | near misses | near misses "
        "rejected |\n|---|---|---|---|---|---|---|---|---|\n",
        heading);
    Tally all;
    for (const auto& [name, tally] : rows) {
        PrintRow(name, tally);
        all.Add(tally);
    }
    for (const auto& [name, tally] : groups) PrintRow(name, tally);
    PrintRow("all", all);
}

constexpr char kUsage[] =
    "usage: bench_speech [--quick] [--threshold 0-6] [--voices VOICE,VOICE...] "
    "[--recognizer pocketsphinx|whisper]\n";

struct Options {
    std::int32_t threshold = kDefaultThreshold;
    std::optional<std::string> voices;  // comma-separated names of kVoices
    bool whisper = false;
};

// The options after --quick has been taken out. An unknown option or a bad value is an error
// rather than ignored, so that a mistyped option never runs the whole measurement.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (option == "--recognizer" && i + 1 < argc &&
            (argv[i + 1] == std::string("whisper") || argv[i + 1] == std::string("pocketsphinx"))) {
            options.whisper = argv[++i] == std::string("whisper");
            continue;
        }
        if ((option == "--threshold" || option == "--voices") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (option == "--voices") {
                options.voices = value;
                continue;
            }
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.threshold);
            if (error == std::errc() && end == value.data() + value.size() &&
                options.threshold >= 0 && options.threshold <= 6) {
                continue;
            }
            std::fprintf(stderr, "bench_speech: --threshold takes 0 to 6, not '%s'\n%s",
                         value.c_str(), kUsage);
            return std::nullopt;
        }
        std::fprintf(stderr, "bench_speech: unknown option or missing value '%s'\n%s",
                     option.c_str(), kUsage);
        return std::nullopt;
    }
    return options;
}

// The voices named in a comma-separated list, in the order of kVoices; nothing (after saying
// which) when a name is none of them.
std::optional<std::vector<LearnerVoice>> VoicesNamed(const std::string& list) {
    std::set<std::string> names;
    std::stringstream parts(list);
    for (std::string name; std::getline(parts, name, ',');) names.insert(name);
    std::vector<LearnerVoice> voices;
    for (const LearnerVoice& voice : kVoices) {
        if (names.erase(voice.name) > 0) voices.push_back(voice);
    }
    if (!names.empty()) {
        std::fprintf(stderr, "bench_speech: no voice '%s' in the benchmark\n",
                     names.begin()->c_str());
        return std::nullopt;
    }
    return voices;
}

// What one voice's answers and other sentences gave, in every condition.
struct VoiceMeasure {
    std::array<Tally, std::size(kConditions)> byCondition;
    std::map<int, Tally> bySpeed;
    std::map<std::size_t, Tally> byWords;
    // From the end of each answer's speech to its verdict.
    std::vector<double> verdicts;
    double sound = 0.0, decoding = 0.0;

    Tally All() const {
        Tally all;
        for (const Tally& tally : byCondition) all.Add(tally);
        return all;
    }
    void Add(const VoiceMeasure& more) {
        for (std::size_t c = 0; c < byCondition.size(); ++c)
            byCondition[c].Add(more.byCondition[c]);
        for (const auto& [speed, tally] : more.bySpeed) bySpeed[speed].Add(tally);
        for (const auto& [words, tally] : more.byWords) byWords[words].Add(tally);
        verdicts.insert(verdicts.end(), more.verdicts.begin(), more.verdicts.end());
        sound += more.sound;
        decoding += more.decoding;
    }
};

// What one engine made of a file.
struct Decoded {
    platform::CaptureSession::Outcome capture;
    std::optional<std::string> phrase;
    double decodeSeconds = 0.0;
    double verdictSeconds = 0.0;
};

// Decodes files with either recogniser's engine, at the sample's settings (0.5 s of silence
// after a partial phrase), but for the utterance limit, long enough for the slowest
// eight-word phrase.
class Judge {
  public:
    explicit Judge(bool whisper) : whisper_(whisper) {
        limits_.utterance = 8.0;
        limits_.silence = 0.5;
        limits_.wholePhraseSilence = platform::CaptureSession::kWholePhraseSilence;
        sphinx_.SetPostSpeechSeconds(limits_.wholePhraseSilence);
        whisperEngine_.SetPostSpeechSeconds(limits_.wholePhraseSilence);
    }
    bool Connect() {
        const std::string models = platform::LanguageModels::ModelFolder("");
        if (!whisper_) return sphinx_.Connect(models, "en-us");
        const std::optional<std::string> folder =
            platform::WhisperModelFolder::Find(platform::WhisperModelFolder::ModelName(""));
        return folder && whisperEngine_.Connect(models, *folder, "en");
    }
    std::optional<Decoded> DecodeFile(const std::string& path,
                                      const std::vector<std::string>& phrases,
                                      std::int32_t threshold) {
        if (whisper_) {
            const auto result = whisperEngine_.DecodeFile(path, phrases, threshold, limits_);
            if (!result) return std::nullopt;
            return Decoded{result->capture, result->phrase, result->decodeSeconds,
                           result->verdictSeconds};
        }
        const auto result = sphinx_.DecodeFile(path, phrases, threshold, limits_);
        if (!result) return std::nullopt;
        return Decoded{result->capture, result->phrase, result->decodeSeconds,
                       result->verdictSeconds};
    }

  private:
    const bool whisper_;
    platform::CaptureSession::Limits limits_;
    platform::SphinxEngine sphinx_{[](const std::string&) {}};
    platform::WhisperEngine whisperEngine_{[](const std::string&) {}};
};

// Says every phrase of the questions (against its question), `otherCount` other sentences
// (each against a question) and the near misses of the questions in `voice`, at the speeds in
// turn, in every condition; files are named from `prefix`. False when espeak-ng cannot speak
// or there is no model.
bool Measure(const LearnerVoice& voice, std::size_t voiceIndex,
             const std::vector<std::vector<std::string>>& questions, std::size_t otherCount,
             std::int32_t threshold, bool whisper, const std::string& prefix,
             VoiceMeasure& measure) {
    Judge engine(whisper);
    if (!engine.Connect()) return false;
    const std::string scratch = prefix + "-synthesised.wav";
    const std::string heard = prefix + "-heard.wav";
    // The noise differs from file to file, and is the same on every run.
    auto seed = static_cast<std::uint32_t>(voiceIndex * 100000);
    enum class Said { Answer, Other, NearMiss };
    const auto sayEverywhere = [&](const std::string& text, int speed,
                                   const std::vector<std::string>& phrases, Said said) {
        const std::optional<std::vector<std::int16_t>> speech =
            testing::Synthesise(text, {voice.name, speed}, scratch);
        if (!speech) return false;
        for (std::size_t c = 0; c < std::size(kConditions); ++c) {
            Surroundings around = kConditions[c].around;
            around.noiseSeed = ++seed;
            const std::vector<std::int16_t> samples = testing::Surrounded(*speech, around);
            if (!testing::WriteSpeech(samples, heard)) return false;
            const auto result = engine.DecodeFile(heard, phrases, threshold);
            if (!result) return false;
            measure.sound += result->capture.seconds;
            measure.decoding += result->decodeSeconds;
            Tally one;
            if (said == Said::Answer) {
                one.said = 1;
                one.right = result->phrase == text;
                one.rejected = !result->phrase;
                const double speechEnd = around.silenceBefore + SpeechEnd(*speech);
                measure.verdicts.push_back(result->capture.seconds - speechEnd +
                                           result->verdictSeconds);
            } else if (said == Said::Other) {
                one.others = 1;
                one.othersRejected = !result->phrase;
            } else {
                one.nearMisses = 1;
                one.nearMissesRejected = !result->phrase;
            }
            measure.byCondition[c].Add(one);
            measure.bySpeed[speed].Add(one);
            measure.byWords[platform::PhraseGrammar::Words(text).size()].Add(one);
        }
        return true;
    };
    std::size_t turn = voiceIndex;
    for (const std::vector<std::string>& question : questions) {
        for (const std::string& phrase : question) {
            if (!sayEverywhere(phrase, kSpeeds[turn++ % std::size(kSpeeds)], question,
                               Said::Answer)) {
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < otherCount; ++i) {
        if (!sayEverywhere(kOutOfGrammar[i], kSpeeds[turn++ % std::size(kSpeeds)],
                           questions[i % questions.size()], Said::Other)) {
            return false;
        }
    }
    for (const NearMiss& miss : kNearMisses) {
        if (miss.question < questions.size() &&
            !sayEverywhere(miss.said, kSpeeds[turn++ % std::size(kSpeeds)],
                           questions[miss.question], Said::NearMiss)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = bench::QuickMode(argc, argv);
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) return 2;
    const std::int32_t threshold = options->threshold;
    // The quick mode: two voices, the first and the longest questions, two other sentences.
    // --voices A,B: only those voices.
    const std::optional<std::vector<LearnerVoice>> named =
        options->voices ? VoicesNamed(*options->voices) : std::nullopt;
    if (options->voices && !named) return 2;
    const std::vector<LearnerVoice> voices =
        named   ? *named
        : quick ? std::vector<LearnerVoice>{kVoices[0], kVoices[9]}
                : std::vector<LearnerVoice>(std::begin(kVoices), std::end(kVoices));
    std::vector<std::vector<std::string>> questions = SampleQuestions();
    if (questions.empty() || voices.empty()) {
        std::printf("Speech: not run (no questions in the sample lesson, or no voices)\n");
        return 1;
    }
    if (quick) {
        questions = {questions.front(), kMoreQuestions[1]};
    } else {
        questions.insert(questions.end(), kMoreQuestions.begin(), kMoreQuestions.end());
    }
    const std::size_t otherCount = quick ? 2 : std::size(kOutOfGrammar);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("drillbook-bench-speech-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    // Each voice is measured on a thread of its own with an engine of its own, a few at a time.
    std::vector<VoiceMeasure> measures(voices.size());
    std::atomic<std::size_t> nextVoice{0};
    std::atomic<bool> failed{false};
    const auto measureVoices = [&] {
        for (std::size_t v; (v = nextVoice++) < voices.size() && !failed;) {
            const std::string prefix = (folder / std::to_string(v)).string();
            if (!Measure(voices[v], v, questions, otherCount, threshold, options->whisper, prefix,
                         measures[v])) {
                failed = true;
            }
        }
    };
    std::vector<std::thread> workers;
    const std::size_t atOnce = options->whisper ? 1 : kThreads;
    for (unsigned i = 0; i < std::min<std::size_t>(atOnce, voices.size()); ++i) {
        workers.emplace_back(measureVoices);
    }
    for (std::thread& worker : workers) worker.join();
    std::filesystem::remove_all(folder);
    if (failed) {
        std::printf("Speech: not run (espeak-ng cannot speak, or no %s model)\n",
                    options->whisper ? "Whisper" : "en-us recogniser");
        return 1;
    }
    VoiceMeasure whole;
    for (const VoiceMeasure& measure : measures) whole.Add(measure);

    if (options->whisper) {
        std::printf("Whisper %s, rejection threshold %d (margin %.2f nats)\n",
                    platform::WhisperModelFolder::ModelName("").c_str(), threshold,
                    platform::WhisperVerdict::Margin(threshold));
    } else {
        std::printf("PocketSphinx, rejection threshold %d (phone probability %.2g)\n", threshold,
                    platform::SphinxEngine::PhoneWeight(threshold));
    }
    std::vector<std::pair<std::string, Tally>> rows;
    const Tally all = whole.All();
    double lowest = 100.0;
    std::string lowestVoice;
    // English voices, and voices of other languages reading English.
    std::vector<std::pair<std::string, Tally>> groups = {{"English voices", {}},
                                                         {"other languages reading English", {}}};
    for (std::size_t v = 0; v < voices.size(); ++v) {
        const Tally voice = measures[v].All();
        rows.emplace_back(std::string(voices[v].name) + " (" + voices[v].learner + ")", voice);
        groups[std::strncmp(voices[v].name, "en", 2) == 0 ? 0 : 1].second.Add(voice);
        if (Percent(voice.right, voice.said) < lowest) {
            lowest = Percent(voice.right, voice.said);
            lowestVoice = voices[v].name;
        }
    }
    PrintTable("voice", rows, groups);
    rows.clear();
    for (std::size_t c = 0; c < std::size(kConditions); ++c) {
        rows.emplace_back(kConditions[c].name, whole.byCondition[c]);
    }
    PrintTable("condition", rows);
    rows.clear();
    for (const auto& [speed, tally] : whole.bySpeed)
        rows.emplace_back(std::to_string(speed), tally);
    PrintTable("words a minute", rows);
    rows.clear();
    for (const auto& [words, tally] : whole.byWords)
        rows.emplace_back(std::to_string(words), tally);
    PrintTable("words", rows);

    // Judged as said, and out-of-grammar rejected, per voice and condition.
    std::printf("\n| voice |");
    for (const Condition& condition : kConditions) std::printf(" %s |", condition.name);
    std::printf("\n|---|");
    for (std::size_t c = 0; c < std::size(kConditions); ++c) std::printf("---|");
    std::printf("\n");
    for (std::size_t v = 0; v < voices.size(); ++v) {
        std::printf("| %s |", voices[v].name);
        for (const Tally& tally : measures[v].byCondition) {
            std::printf(" %.1f%% / %.0f%% |", Percent(tally.right, tally.said),
                        Percent(tally.othersRejected, tally.others));
        }
        std::printf("\n");
    }
    std::printf("(each cell: answers judged as said / out-of-grammar sentences rejected)\n\n");

    const double factor = whole.sound > 0 ? whole.decoding / whole.sound : 0.0;
    const double median = Percentile(whole.verdicts, 0.5);
    const auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    std::printf(
        "Speech recognition (%d answers and %d other sentences, %zu voices x %zu conditions, "
        "%.0f s of sound, threshold %d): judged as said %.1f%% (goal >= %.0f%%: %s), wrongly "
        "rejected %.1f%% (<= %.0f%%: %s), out-of-grammar rejected %.1f%% (>= %.0f%%: %s), "
        "near misses rejected %.1f%%, taken for another phrase %.1f%% (<= %.0f%%: %s), lowest "
        "voice %s %.1f%% (>= %.0f%%: "
        "%s); real-time factor %.4f = %.2fx the goal of %.2f; end of speech to verdict over all "
        "%zu answers median %.3f s = %.2fx the goal of %.1f s (%s), 90th percentile %.3f s\n",
        all.said, all.others, voices.size(), std::size(kConditions), whole.sound, threshold,
        Percent(all.right, all.said), kSaidGoal, verdict(Percent(all.right, all.said) >= kSaidGoal),
        Percent(all.rejected, all.said), kRejectedGoal,
        verdict(Percent(all.rejected, all.said) <= kRejectedGoal),
        Percent(all.othersRejected, all.others), kOthersRejectedGoal,
        verdict(Percent(all.othersRejected, all.others) >= kOthersRejectedGoal),
        Percent(all.nearMissesRejected, all.nearMisses), Percent(all.Another(), all.said),
        kAnotherGoal, verdict(Percent(all.Another(), all.said) <= kAnotherGoal),
        lowestVoice.c_str(), lowest, kVoiceGoal, verdict(lowest >= kVoiceGoal), factor,
        factor / kRealTimeGoal, kRealTimeGoal, whole.verdicts.size(), median, median / kLatencyGoal,
        kLatencyGoal, verdict(median <= kLatencyGoal), Percentile(whole.verdicts, 0.9));
    return 0;
}
