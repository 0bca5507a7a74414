/*
 * Drives the speech recogniser from end to end: espeak-ng speaks sentences into sound files, an
 * environment variable hands them to the capture, and the events raised are compared as strings,
 * in order. Most tests connect, add phrases, attach an EventLog, name a sound file and call
 * Record, then run the Qt event loop, without which no event is delivered. The log has to be
 * attached before Record, or it could miss events. The variable belongs to the whole process, so
 * the fixture clears it around each test, while recordings and sounds go to a scratch folder of
 * the test's own. Other tests check the choice and soundness of language models, vocabularies,
 * time limits, playback and capture through a sound server.
 */
#include "platform/recognizer/PocketSphinxRecognizer.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../audio/ScratchFolder.h"
#include "../audio/SinkRecording.h"
#include "../audio/TestSounds.h"
#include "BrokenModel.h"
#include "SpokenPhrases.h"
#include "platform/audio/PulsePlayback.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/recognizer/AcousticModelFiles.h"
#include "platform/recognizer/LanguageModels.h"
#include "screen/controls/ControlTypes.h"

namespace drillbook::platform {
namespace {

using testing::Voice;

// Names the sound file a scripted capture hears. A capture for which it names nothing hears
// silence, which the time-limit tests rely on.
constexpr char kCaptureVariable[] = "DRILLBOOK_SR_CAPTURE_WAV";
// Two of the three begin with the same word, so telling them apart depends on the rest of the
// phrase.
const std::vector<std::string> kPhrases{"good morning", "good evening", "see you later"};

// What the recogniser raised, in order, with the state it reported as each event came.
class EventLog {
  public:
    // The handlers hold a pointer to this log, so it has to live as long as events can still reach
    // it. A later log on the same recogniser takes the handlers over, which lets ResultOf make a
    // new one for each capture.
    explicit EventLog(SpeechRecognizer& recognizer) : recognizer_(recognizer) {
        SpeechRecognizerEvents& events = recognizer.events;
        events.SpeechStarted = [this](std::int32_t) { Note("SpeechStarted"); };
        // Levels are counted but not noted as entries: how many come depends on the length of the
        // sound, and they would upset the counts given to WaitFor.
        events.AudioLevel = [this](std::int32_t, std::int32_t) {
            ++levels_;
            OnUiThread();
        };
        events.RecordingFinished = [this](std::int32_t status, std::int32_t reason) {
            Note("RecordingFinished " + std::to_string(status) + " " + std::to_string(reason));
        };
        // A rejected answer carries an empty phrase, so its entry is "RecognitionResult 0 " with a
        // space at the end. The expected strings need that space too.
        events.RecognitionResult = [this](std::int32_t status, const std::string& phrase) {
            Note("RecognitionResult " + std::to_string(status) + " " + phrase);
        };
        events.PlaybackFinished = [this](std::int32_t status, std::int32_t reason) {
            Note("PlaybackFinished " + std::to_string(status) + " " + std::to_string(reason));
        };
        // Kept out of the entries so that a recognised answer counts three events whether or not
        // words are placed. The number of entries so far tells when the words came: 2 means after
        // SpeechStarted and RecordingFinished but before the result.
        events.WordsPlaced = [this](const std::vector<SpokenWord>& words) {
            OnUiThread();
            words_ = words;
            wordsAfter_ = entries_.size();
        };
    }

    // Runs the event loop until `count` events (other than levels) have come, or 20 s.
    bool WaitFor(std::size_t count) {
        // The count runs over the whole life of the log, not from this call: after WaitFor(3),
        // WaitFor(5) waits for two more events. The steady clock keeps the deadline right if the
        // system time is set meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (entries_.size() < count && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // One round of the event loop may deliver several events, so there can be more than asked
        // for. Tests that allow no extra events compare the full list afterwards.
        return entries_.size() >= count;
    }
    // Lets events already on their way arrive.
    void Settle(std::chrono::milliseconds time) {
        // Runs for the full time even when nothing comes, which is how a test shows that no
        // further event follows the expected ones.
        const auto until = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    const std::vector<std::string>& Entries() const { return entries_; }
    int Levels() const { return levels_; }
    bool AllOnUiThread() const { return allOnUiThread_; }
    // State() as each event was raised, before its handler ran on.
    const std::vector<std::int32_t>& States() const { return states_; }
    // The words placed last, and how many events had come before them.
    const std::vector<SpokenWord>& Words() const { return words_; }
    std::size_t WordsAfter() const { return wordsAfter_; }

  private:
    // Adds to both lists at once, so the entry and the state at the same index belong to the same
    // event. The state is read inside the handler and is therefore what a client would see there.
    void Note(const std::string& entry) {
        OnUiThread();
        entries_.push_back(entry);
        states_.push_back(recognizer_.State());
    }
    // Records rather than answers: a single event on another thread clears the flag for good. The
    // UI thread is the one the application object lives on, which is the one main made it on.
    void OnUiThread() {
        if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
            allOnUiThread_ = false;
        }
    }

    // Held by reference and asked for its state at each event, so the recogniser has to outlive
    // the log.
    SpeechRecognizer& recognizer_;
    std::vector<std::string> entries_;
    std::vector<std::int32_t> states_;
    std::vector<SpokenWord> words_;
    std::size_t wordsAfter_ = 0;
    int levels_ = 0;
    bool allOnUiThread_ = true;
};

// Polls `done` without running the event loop, so that no event is delivered meanwhile; the
// generous deadline only ends a hang.
bool WaitUntil(const std::function<bool()>& done) {
    // The condition is tested before the first sleep and before the deadline, so one that already
    // holds returns at once. False means that 20 seconds went by without it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Options of a recogniser whose log nobody reads.
RecognizerOptions Quiet() {
    // Leaves the other options at their defaults, which is enough for the tests that look at
    // Connect and make no capture.
    RecognizerOptions options;
    options.log = [](const std::string&) {};
    return options;
}

// Each test runs on a fresh object of this class, so the log lines, the file counter and the
// scratch folder start anew.
class PocketSphinxRecognizerTest : public ::testing::Test {
  protected:
    // Cleared before as well as after, so that a value set outside the tests cannot give a silent
    // capture something to hear. TearDown also runs when an ASSERT has ended the test early.
    void SetUp() override { unsetenv(kCaptureVariable); }
    void TearDown() override { unsetenv(kCaptureVariable); }

    // A recogniser that hears sound files as fast as it decodes them (or in real time, as a
    // learner says them), connected to English.
    std::unique_ptr<PocketSphinxRecognizer> Connected(bool scripted = true, bool realTime = false) {
        // With realTime off a capture takes only as long as its decoding. Tests that do something
        // while the answer is being said need it on, or the answer could be over before they act.
        RecognizerOptions options;
        options.scriptedCapture = scripted;
        options.realTime = realTime;
        // The recogniser writes into the fixture's list, so it must not outlive the fixture. As a
        // local variable of the test body it is destroyed first.
        options.log = [this](const std::string& line) { log_.push_back(line); };
        auto recognizer = std::make_unique<PocketSphinxRecognizer>(nullptr, options);
        // An EXPECT because googletest's ASSERT macros return without a value and cannot be used
        // in a function that returns one. The recogniser is handed back even when connecting
        // failed.
        EXPECT_TRUE(recognizer->Connect("en-us", 1));
        return recognizer;
    }

    std::string Said(const std::string& text, const Voice& voice = {"en-us", 150},
                     const testing::Surroundings& around = {}) {
        // The counter gives each sound a file of its own (said1.wav, said2.wav), so a test can
        // still load an earlier sound after making another.
        const std::string path = scratch_ / ("said" + std::to_string(++said_) + ".wav");
        EXPECT_TRUE(testing::Speak(text, voice, path, around))
            << "espeak-ng could not say " << text;
        return path;
    }

    // Replaces any earlier file name. It may be called before Record or while a capture is
    // running; in the latter case the capture has silence until then.
    static void Hear(const std::string& path) { setenv(kCaptureVariable, path.c_str(), 1); }

    std::string Recording() const { return scratch_ / "recording.wav"; }
    // The capture has ended: its recording's header, written last, gives the length of its
    // sound.
    bool RecordingIsComplete() const {
        // A missing file, or one still shorter than a 44-byte WAV header, fails the read and
        // counts as incomplete.
        std::ifstream in(Recording(), std::ios::binary);
        unsigned char header[44] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
        // Bytes 40 to 43 hold the length of the sound with the lowest byte first: 0x00 0x7D 0x00
        // 0x00 gives 32000 bytes, one second of 16-bit mono at 16 kHz. The top byte is made
        // unsigned before its shift, since as an int it could run into the sign bit.
        const std::uint32_t dataBytes = header[40] | header[41] << 8 | header[42] << 16 |
                                        static_cast<std::uint32_t>(header[43]) << 24;
        return dataBytes > 0;
    }

    // The last event of a capture in recognition mode that hears `sentence`.
    std::string ResultOf(SpeechRecognizer& recognizer, const std::string& sentence,
                         const Voice& voice = {"en-us", 150},
                         const testing::Surroundings& around = {}) {
        // Returns text instead of failing by itself, so that the caller's EXPECT_EQ shows what
        // went wrong: neither "Record failed" nor "no result" can equal an expected event. It
        // counts on speech being heard, because a silent capture raises two events and would wait
        // out the deadline.
        EventLog events(recognizer);
        Hear(Said(sentence, voice, around));
        if (!recognizer.Record(Recording(), 1)) return "Record failed";
        if (!events.WaitFor(3)) return "no result";
        return events.Entries().back();
    }

    // Looks for the exact text, case included, anywhere in a line. The log grows through the whole
    // test, so a test that checks several cases in turn has to clear it in between.
    bool LogMentions(const std::string& text) const {
        for (const std::string& line : log_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    const testing::ScratchFolder scratch_{"drillbook-recognizer"};
    std::vector<std::string> log_;
    // Also numbers the joined sounds that EndOfUtteranceTest writes.
    int said_ = 0;
};

// The name becomes the end of the test's name, so it has to be unique within its suite and made of
// characters googletest accepts there, which excludes spaces.
struct SpokenRow {
    const char* name;
    const char* phrase;
    Voice voice;
};

// googletest finds this by the type of its argument and uses it to print the row when a test
// fails. Without it the row would be shown as raw bytes. The other row types have one for the same
// reason.
void PrintTo(const SpokenRow& row, std::ostream* out) { *out << row.name; }

class RecognisedPhraseTest : public PocketSphinxRecognizerTest,
                             public ::testing::WithParamInterface<SpokenRow> {};

// Checks the full contract of a successful capture: which events come, in what order, on which
// thread, and what State reports during each.
TEST_P(RecognisedPhraseTest, ThePhraseSaidIsRecognisedAfterTheEventsOfItsCapture) {
    auto recognizer = Connected();
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    EventLog events(*recognizer);
    Hear(Said(GetParam().phrase, GetParam().voice));
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    // Only the capturing bit is compared, so other bits of the state do not matter here. It has to
    // be set as soon as Record returns, before any event has been delivered.
    EXPECT_EQ(recognizer->State() & kRecognizerCapturing, kRecognizerCapturing);
    ASSERT_TRUE(events.WaitFor(3));
    EXPECT_EQ(events.Entries(),
              (std::vector<std::string>{"SpeechStarted", "RecordingFinished 2 0",
                                        "RecognitionResult 1 " + std::string(GetParam().phrase)}));
    // The capture already counts as over when RecordingFinished is raised, so a handler of that
    // event finds the recogniser idle.
    EXPECT_EQ(events.States(), (std::vector<std::int32_t>{kRecognizerCapturing, 0, 0}));
    // A loose lower bound: it shows that levels keep coming during the capture without fixing how
    // often.
    EXPECT_GT(events.Levels(), 5);
    EXPECT_TRUE(events.AllOnUiThread());
}

// The number beside each voice is its speed, from 120 for slow to 190 for quick. Each phrase has
// to be one of kPhrases exactly as written there, since the expected result is built from it.
INSTANTIATE_TEST_SUITE_P(
    VoicesAndSpeeds, RecognisedPhraseTest,
    ::testing::Values(SpokenRow{"AmericanMaleAtUsualSpeed", "good morning", {"en-us", 150}},
                      SpokenRow{"AmericanFemaleSlowly", "see you later", {"en-us+f3", 120}},
                      SpokenRow{"BritishQuickly", "see you later", {"en", 190}},
                      SpokenRow{"AnotherMaleVoice", "good evening", {"en-us+m3", 160}}),
    [](const auto& info) { return std::string(info.param.name); });

// Seconds from the start of `clip` to its first and past its last sample louder than -30 dB
// of full scale: where the speech is.
std::pair<double, double> SpeechIn(const SoundClip& clip) {
    // With 16000 samples in one second, of which 4000 to 11999 hold the speech, this gives 0.25
    // and 0.75. A clip with nothing loud gives its whole length and 0, a start after its end,
    // which no placed word can match at both ends.
    const std::vector<float>& samples = clip.Samples();
    // -30 dB is a factor of 0.0316, rounded here to 0.03. It has to lie above the background sound
    // and below the quiet edges of the speech.
    const auto loud = [](float sample) { return std::abs(sample) > 0.03f; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    // Searching backwards stops at the last loud sample. The distance from there to rend is that
    // sample's index plus one, which is why the second time lies just past the speech.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    const double perSample = clip.Seconds() / static_cast<double>(samples.size());
    return {static_cast<double>(first - samples.begin()) * perSample,
            static_cast<double>(samples.rend() - last) * perSample};
}

struct WordsRow {
    const char* name;
    const char* phrase;
    // Seconds of silence in the sound file ahead of the phrase.
    double silenceBefore;
    // The phrases are added again while the answer is said, so that it is decoded again as a
    // whole at its end.
    bool changedWhileSpeaking;
};

void PrintTo(const WordsRow& row, std::ostream* out) { *out << row.name; }

class PlacedWordsTest : public PocketSphinxRecognizerTest,
                        public ::testing::WithParamInterface<WordsRow> {};

// Compares the decoder's word times with where the sound itself shows speech in the finished
// recording, so an error in turning capture time into recording time shows up.
TEST_P(PlacedWordsTest, EachWordOfThePhraseIsPlacedWhereItIsInTheRecording) {
    const WordsRow& row = GetParam();
    // In real time, because one row changes the phrases while the answer is still being said.
    auto recognizer = Connected(true, true);
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    testing::Surroundings around;
    around.silenceBefore = row.silenceBefore;
    around.silenceAfter = 0.5;
    // Made before Record: a capture in real time would otherwise run through silence while the
    // speech is being synthesised.
    const std::string said = Said(row.phrase, {"en-us", 140}, around);
    EventLog events(*recognizer);
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    Hear(said);
    if (row.changedWhileSpeaking) {
        // The first event is SpeechStarted, so from here on the answer is under way.
        ASSERT_TRUE(events.WaitFor(1));
        recognizer->RemovePhrases("");
        for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    }
    ASSERT_TRUE(events.WaitFor(3));
    // Has to stop the test when it fails, because after a rejection there may be no words, and
    // front() and back() below need at least one.
    ASSERT_EQ(events.Entries().back(), "RecognitionResult 1 " + std::string(row.phrase));
    // Raised just before the result.
    EXPECT_EQ(events.WordsAfter(), 2u);
    std::vector<std::string> words;
    for (const SpokenWord& word : events.Words()) words.push_back(word.word);
    std::vector<std::string> expected;
    std::istringstream split{std::string(row.phrase)};
    // Splits at white space, so the words placed have to match the phrase in number, order and
    // spelling.
    for (std::string word; split >> word;) expected.push_back(word);
    ASSERT_EQ(words, expected);
    for (std::size_t i = 0; i < events.Words().size(); ++i) {
        const SpokenWord& word = events.Words()[i];
        SCOPED_TRACE(word.word);
        EXPECT_LT(word.start, word.end);
        if (i > 0) {
            // A word may start up to 11 ms before the previous one ends, which leaves room for
            // boundaries that share a decoder frame and for rounding.
            EXPECT_GE(word.start, events.Words()[i - 1].end - 0.011);
        }
    }
    const std::optional<SoundClip> recording = SoundClip::Load(Recording());
    ASSERT_TRUE(recording);
    // Measured in the recording and not in the file that was spoken, because the recording may
    // have dropped part of the silence at the start.
    const auto [speechStart, speechEnd] = SpeechIn(*recording);
    // The decoder's boundaries are good to a few frames; a word put at the capture's time
    // rather than the recording's would be off by the silence before it.
    EXPECT_NEAR(events.Words().front().start, speechStart, 0.15);
    EXPECT_NEAR(events.Words().back().end, speechEnd, 0.15);
}

// The first row has little silence to drop. The second has 2.5 s, so a word left at capture time
// would miss the 0.15 s tolerance. The third adds the second decoding, which must place its words
// just as well.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlacedWordsTest,
    ::testing::Values(WordsRow{"SoonAfterTheCaptureStarts", "see you later", 0.3, false},
                      WordsRow{"AfterMoreSilenceThanTheRecordingKeeps", "good morning", 2.5, false},
                      WordsRow{"DecodedAgainAsAWhole", "see you later", 2.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The three sentences go through one recogniser in turn, so this also shows that a rejected answer
// does not make the next one pass.
TEST_F(PocketSphinxRecognizerTest, SpeechThatIsNoPhraseIsRejected) {
    auto recognizer = Connected();
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    for (const char* sentence : {"the cat is sleeping on the sofa", "please pass the salt",
                                 "what time does the train leave"}) {
        EXPECT_EQ(ResultOf(*recognizer, sentence), "RecognitionResult 0 ") << sentence;
    }
}

// The sentence serves both as what is said and as the expected phrase, so a row that is recognised
// has to use one of kPhrases.
struct ThresholdRow {
    const char* name;
    const char* sentence;
    Voice voice;
    std::int32_t threshold;
    bool recognised;
};

void PrintTo(const ThresholdRow& row, std::ostream* out) { *out << row.name; }

class RejectionThresholdTest : public PocketSphinxRecognizerTest,
                               public ::testing::WithParamInterface<ThresholdRow> {};

// Learners with an accent: at the default threshold their right answers are taken and what
// is none of the phrases is not; the higher the threshold, the closer an answer must sound.
TEST_P(RejectionThresholdTest, DecidesWhetherALearnersSpeechIsTakenForAPhrase) {
    // The threshold is set even in the rows for the default, so those rows test the value 2 itself
    // and would not notice a change of the recogniser's default.
    const ThresholdRow& row = GetParam();
    auto recognizer = Connected();
    recognizer->SetRejectionThreshold(row.threshold);
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    EXPECT_EQ(ResultOf(*recognizer, row.sentence, row.voice),
              row.recognised ? "RecognitionResult 1 " + std::string(row.sentence)
                             : std::string("RecognitionResult 0 "));
}

// The two Scottish rows differ in nothing but the threshold, 2 against 6, so the change of result
// comes from it alone. The near miss shares its first word with two phrases and has to be refused
// even at 0, the most lenient setting.
INSTANTIATE_TEST_SUITE_P(
    Rows, RejectionThresholdTest,
    ::testing::Values(
        ThresholdRow{"HindiAtDefault", "see you later", {"hi", 150}, 2, true},
        ThresholdRow{"MandarinAtDefault", "good evening", {"cmn", 150}, 2, true},
        ThresholdRow{"MandarinSeeYouLaterAtDefault", "see you later", {"cmn", 150}, 2, true},
        ThresholdRow{"FrenchAtLowest", "good morning", {"fr-fr", 150}, 0, true},
        ThresholdRow{"ScottishAtDefault", "good evening", {"en-gb-scotland", 150}, 2, true},
        ThresholdRow{"ScottishAtStrictest", "good evening", {"en-gb-scotland", 150}, 6, false},
        ThresholdRow{"FrenchOtherAtDefault", "please pass the salt", {"fr-fr", 150}, 2, false},
        ThresholdRow{
            "HindiOtherAtDefault", "the cat is sleeping on the sofa", {"hi", 150}, 2, false},
        ThresholdRow{"GermanOtherAtLowest", "where did you park the car", {"de", 150}, 0, false},
        ThresholdRow{"AmericanNearMissAtLowest", "good night", {"en-us", 150}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

class AfterNoiseTest : public PocketSphinxRecognizerTest,
                       public ::testing::WithParamInterface<SpokenRow> {};

// A learner answers in a quiet moment after speaking over noise (20 dB below the voice): the
// answer is judged on its own sound, not normalised by what the noisy one sounded like.
TEST_P(AfterNoiseTest, AClearAnswerAfterANoisyOneIsJudgedOnItsOwnSound) {
    // Both answers have to go through the same recogniser. A new one for the second would have
    // nothing left over from the noisy answer, and the test would prove nothing.
    const SpokenRow& row = GetParam();
    auto recognizer = Connected();
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    testing::Surroundings noisy;
    noisy.silenceAfter = 0.3;
    noisy.signalToNoise = 20.0;
    // Said in the same voice as the clear answer, so the surroundings are what changes between the
    // two captures.
    EXPECT_EQ(ResultOf(*recognizer, "please pass the salt", row.voice, noisy),
              "RecognitionResult 0 ");
    EXPECT_EQ(ResultOf(*recognizer, row.phrase, row.voice),
              "RecognitionResult 1 " + std::string(row.phrase));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AfterNoiseTest,
    ::testing::Values(SpokenRow{"American", "good morning", {"en-us", 150}},
                      SpokenRow{"Scottish", "good morning", {"en-gb-scotland", 150}},
                      SpokenRow{"French", "good morning", {"fr-fr", 150}},
                      SpokenRow{"FrenchSeeYouLater", "see you later", {"fr-fr", 150}},
                      SpokenRow{"Hindi", "good morning", {"hi", 150}}),
    [](const auto& info) { return std::string(info.param.name); });

// The sentence spoken was a phrase before the removal and is none afterwards. A removal that left
// it in the grammar would show as a result of 1.
TEST_F(PocketSphinxRecognizerTest, TheGrammarIsThePhrasesAddedSinceTheLastRemoval) {
    auto recognizer = Connected();
    recognizer->AddPhrase("see you later");
    recognizer->RemovePhrases("");
    recognizer->AddPhrase("good morning");
    recognizer->AddPhrase("good evening");
    EXPECT_EQ(ResultOf(*recognizer, "see you later"), "RecognitionResult 0 ");
}

// Covers both ways to a new connection: after Disconnect, and by calling Connect while still
// connected. The second leaves no phrases at all, and a capture must still run to its end and
// report a rejection.
TEST_F(PocketSphinxRecognizerTest, AConnectionStartsWithNoPhrasesAndDisconnectLeavesNone) {
    auto recognizer = Connected();
    recognizer->AddPhrase("see you later");
    recognizer->Disconnect();
    ASSERT_TRUE(recognizer->Connect("en-us", 1));
    recognizer->AddPhrase("good morning");
    EXPECT_EQ(ResultOf(*recognizer, "see you later"), "RecognitionResult 0 ");
    recognizer->AddPhrase("see you later");
    ASSERT_TRUE(recognizer->Connect("en-us", 1));
    EXPECT_EQ(ResultOf(*recognizer, "see you later"), "RecognitionResult 0 ");
}

// The phrases change while a capture runs, as when the learner presses Next: before the
// learner speaks, or while the answer is being said.
struct PhraseChangeRow {
    const char* name;
    std::vector<std::string> before;
    bool whileSpeaking;
    std::vector<std::string> after;
    const char* said;
    // The status and the phrase as they stand in the event's entry: "1 see you later" when
    // recognised, "0 " with its space when rejected.
    const char* result;
};

void PrintTo(const PhraseChangeRow& row, std::ostream* out) { *out << row.name; }

class PhraseChangeTest : public PocketSphinxRecognizerTest,
                         public ::testing::WithParamInterface<PhraseChangeRow> {};

// Asks for two things at once: the result follows the new phrases, and changing them neither stops
// nor restarts the capture that is running.
TEST_P(PhraseChangeTest, ACaptureJudgesTheUtteranceByThePhrasesInForceAtItsEnd) {
    const PhraseChangeRow& row = GetParam();
    auto recognizer = Connected(true, true);
    for (const std::string& phrase : row.before) recognizer->AddPhrase(phrase);
    const std::string said = Said(row.said);
    EventLog events(*recognizer);
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    // Between the removal and the first addition the grammar is empty, and the running capture has
    // to survive that too.
    const auto change = [&] {
        recognizer->RemovePhrases("");
        for (const std::string& phrase : row.after) recognizer->AddPhrase(phrase);
    };
    if (row.whileSpeaking) {
        Hear(said);
        ASSERT_TRUE(events.WaitFor(1));
        change();
    } else {
        // Lets the capture take in about 0.4 s of silence before the change. The comparison of
        // lengths at the end depends on this silence.
        events.Settle(std::chrono::milliseconds(400));
        change();
        Hear(said);
    }
    ASSERT_TRUE(events.WaitFor(3));
    // One capture, unbroken, from Record to the end of the answer.
    EXPECT_EQ(events.Entries(),
              (std::vector<std::string>{"SpeechStarted", "RecordingFinished 2 0",
                                        std::string("RecognitionResult ") + row.result}));
    const std::optional<SoundClip> recording = SoundClip::Load(Recording());
    const std::optional<SoundClip> original = SoundClip::Load(said);
    ASSERT_TRUE(recording && original);
    // The recording holds what came before the change too (0.4 s before the answer, less
    // the answer's own trailing silence after the utterance's end).
    if (!row.whileSpeaking) {
        // A capture restarted by the change would lose that silence and come out too short. In the
        // other rows the sound is named right after Record, so there is no such lead to look for.
        EXPECT_GT(recording->Seconds(), original->Seconds() + 0.1);
    }
}

// In the first two rows the spoken phrase is only in the new list, so judging by the old one would
// reject it. In the last it is only in the old list, so judging by that one would accept it.
INSTANTIATE_TEST_SUITE_P(Rows, PhraseChangeTest,
                         ::testing::Values(PhraseChangeRow{"ANewQuestionBeforeTheAnswer",
                                                           {"good morning", "good evening"},
                                                           false,
                                                           {"see you later", "thank you"},
                                                           "see you later",
                                                           "1 see you later"},
                                           PhraseChangeRow{"ANewQuestionWhileTheAnswerIsSaid",
                                                           {"good morning", "good evening"},
                                                           true,
                                                           {"see you later", "thank you"},
                                                           "see you later",
                                                           "1 see you later"},
                                           PhraseChangeRow{"TheSaidPhraseWithdrawnWhileItIsSaid",
                                                           {"good morning", "see you later"},
                                                           true,
                                                           {"good morning", "good evening"},
                                                           "see you later",
                                                           "0 "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The end of an utterance: a short silence after a whole phrase that no other phrase goes on
// from, the partial-phrase timeout after anything else.
class EndOfUtteranceTest : public PocketSphinxRecognizerTest {
  protected:
    // The parts said one after the other with `pause` seconds of silence between the end of
    // the first's speech and the start of the second's.
    std::string SaidWithPause(const std::string& first, double pause, const std::string& second) {
        // The silence around the spoken parts is cut away first, so the gap heard is the pause
        // asked for and not the pause plus whatever silence the synthesiser left.
        const std::optional<SoundClip> a = SoundClip::Load(Said(first));
        const std::optional<SoundClip> b = SoundClip::Load(Said(second));
        EXPECT_TRUE(a && b);
        // EXPECT does not leave the function, so this keeps a sound that failed to load from being
        // used.
        if (!a || !b) return {};
        // 64 of 32768 is about -54 dB, low enough to keep the soft ends of words. The absolute
        // value is taken as an int, so -32768 causes no overflow.
        const auto quiet = [](std::int16_t sample) { return std::abs(sample) < 64; };
        std::vector<std::int16_t> samples = a->MonoPcm16(16000);
        while (!samples.empty() && quiet(samples.back())) samples.pop_back();
        // A pause of 0.4 s becomes 6400 zero samples at 16 kHz.
        samples.insert(samples.end(), static_cast<std::size_t>(pause * 16000), 0);
        const std::vector<std::int16_t> rest = b->MonoPcm16(16000);
        samples.insert(samples.end(), std::find_if_not(rest.begin(), rest.end(), quiet),
                       rest.end());
        const std::string path = scratch_ / ("paused" + std::to_string(++said_) + ".wav");
        const auto writer = WavFileWriter::Create(path, 16000);
        EXPECT_TRUE(writer && writer->Write(samples.data(), samples.size()));
        return path;
    }
    // The result of hearing `file` against `phrases`, and the seconds of sound captured.
    std::pair<std::string, double> Heard(const std::string& file,
                                         const std::vector<std::string>& phrases) {
        // A recogniser for each call, so that neither the phrases nor anything adapted to one
        // sound carries over to the next.
        auto recognizer = Connected();
        for (const std::string& phrase : phrases) recognizer->AddPhrase(phrase);
        EventLog events(*recognizer);
        Hear(file);
        if (!recognizer->Record(Recording(), 1) || !events.WaitFor(3)) return {"no result", 0.0};
        const std::optional<SoundClip> recording = SoundClip::Load(Recording());
        // The recording goes on until the capture decides that the utterance is over, so its
        // length shows how long the recogniser waited after the last word.
        return {events.Entries().back(), recording ? recording->Seconds() : 0.0};
    }
};

// "see you" is no phrase yet, so the longer timeout has to bridge 0.4 s. "new york" is one
// already, but "new york city" goes on from it, so the 0.3 s pause must not end it although it is
// longer than the short silence.
TEST_F(EndOfUtteranceTest, ALearnerWhoPausesInsideAPhraseIsJudgedOnTheWholePhrase) {
    EXPECT_EQ(
        Heard(SaidWithPause("see you", 0.4, "later"), {"see you later", "good morning"}).first,
        "RecognitionResult 1 see you later");
    EXPECT_EQ(Heard(SaidWithPause("new york", 0.3, "city"), {"new york", "new york city", "boston"})
                  .first,
              "RecognitionResult 1 new york city");
}

TEST_F(EndOfUtteranceTest, AWholePhraseEndsSoonerUnlessAnotherPhraseGoesOnFromIt) {
    // The same file is heard both times, so a difference in length can come only from the list of
    // phrases.
    const std::string said = Said("new york");
    const auto [alone, aloneSeconds] = Heard(said, {"new york", "boston"});
    const auto [prefix, prefixSeconds] = Heard(said, {"new york", "new york city"});
    EXPECT_EQ(alone, "RecognitionResult 1 new york");
    EXPECT_EQ(prefix, "RecognitionResult 1 new york");
    // 0.12 s against 0.5 s of silence after the last word.
    EXPECT_GT(prefixSeconds - aloneSeconds, 0.25)
        << aloneSeconds << " s, " << prefixSeconds << " s";
}

// Case and punctuation play no part in the matching, yet the result gives the phrase exactly as
// the caller wrote it, so the caller can compare it with its own list.
TEST_F(PocketSphinxRecognizerTest, APhraseIsReportedAsItWasAdded) {
    auto recognizer = Connected();
    recognizer->AddPhrase("Good Morning!");
    recognizer->AddPhrase("good evening");
    EXPECT_EQ(ResultOf(*recognizer, "good morning"), "RecognitionResult 1 Good Morning!");
}

// The same phrase is tried without and then with the vocabulary, each time on a new recogniser, so
// the vocabulary is what makes the difference.
TEST_F(PocketSphinxRecognizerTest, AWordOutsideTheDictionaryNeedsTheVocabulary) {
    const std::string phrase = "the zorblax flies";
    const std::string vocabulary = scratch_ / "words.dic";
    // One word and its phones to a line. The stream is a temporary, closed at the end of this
    // statement, so the file is complete before it is loaded.
    std::ofstream(vocabulary) << "zorblax Z AO R B L AE K S\n";
    {
        auto recognizer = Connected();
        recognizer->AddPhrase(phrase);
        recognizer->AddPhrase("good morning");
        // Adding a phrase with an unknown word does not spoil the capture: it still runs to a
        // normal rejection.
        EXPECT_EQ(ResultOf(*recognizer, phrase), "RecognitionResult 0 ");
        EXPECT_TRUE(LogMentions("\"zorblax\"")) << "the log says which word is unknown";
    }
    auto recognizer = Connected();
    // Loaded after Connect and before the phrase that needs it is added.
    ASSERT_TRUE(recognizer->LoadVocabulary(vocabulary));
    recognizer->AddPhrase(phrase);
    recognizer->AddPhrase("good morning");
    EXPECT_EQ(ResultOf(*recognizer, phrase), "RecognitionResult 1 " + phrase);
}

TEST_F(PocketSphinxRecognizerTest, AVocabularyMayGiveAnotherPronunciationOfAKnownWord) {
    auto recognizer = Connected();
    const std::string vocabulary = scratch_ / "words.dic";
    std::ofstream(vocabulary) << "morning M AO R N IH NG\n";
    EXPECT_TRUE(recognizer->LoadVocabulary(vocabulary));
    // Giving a known word a second pronunciation is normal use, so nothing may be logged about it.
    EXPECT_TRUE(log_.empty());
    recognizer->AddPhrase("good morning");
    EXPECT_EQ(ResultOf(*recognizer, "good morning"), "RecognitionResult 1 good morning");
}

TEST_F(PocketSphinxRecognizerTest, AVocabularyThatGivesNoWordDoesNotLoad) {
    auto recognizer = Connected();
    const std::string bad = scratch_ / "bad.dic";
    // The first line has a word and no phones, the second has phones foreign to the model, so no
    // usable word is left.
    std::ofstream(bad) << "lonely\nqwxz QQ XX\n";
    EXPECT_FALSE(recognizer->LoadVocabulary(scratch_ / "missing.dic"));
    EXPECT_FALSE(recognizer->LoadVocabulary(bad));
    // The file name and line number are looked for on both lines, which shows that loading goes on
    // past the first bad line and reports the second too.
    EXPECT_TRUE(LogMentions("bad.dic:1:")) << "a line without phones";
    EXPECT_TRUE(LogMentions("bad.dic:2:")) << "phones the model does not know";
}

// One recogniser tries the names in turn, so it also covers connecting again over a live
// connection.
TEST_F(PocketSphinxRecognizerTest, ConnectFindsTheModelOfALanguageByItsNames) {
    PocketSphinxRecognizer recognizer(nullptr, Quiet());
    // Case and surrounding spaces do not count, and a language may go by its name as well as its
    // code.
    for (const char* known : {"en-us", "EN-US", " English ", "american english", "en"}) {
        EXPECT_TRUE(recognizer.Connect(known, 1)) << known;
    }
    // The last two would name folders if they were simply joined to the model folder's path. A
    // language has to be a name, not a path.
    for (const char* unknown : {"", "klingon", "fr-fr", "../en-us", "en-us/en-us"}) {
        EXPECT_FALSE(recognizer.Connect(unknown, 1)) << unknown;
    }
    // The recogniser was connected before the unknown names were tried, so a failed Connect also
    // ends the earlier connection.
    EXPECT_FALSE(recognizer.Record(Recording(), 1)) << "not connected";
}

TEST_F(PocketSphinxRecognizerTest, TheModelFolderCanBeSetByTheEnvironment) {
    // The scratch folder holds no language, so connecting has to fail. The same recogniser
    // connects once the variable is gone, which shows that it is looked up at each Connect.
    setenv("DRILLBOOK_SR_MODELDIR", scratch_.Path().c_str(), 1);
    PocketSphinxRecognizer recognizer(nullptr, Quiet());
    EXPECT_FALSE(recognizer.Connect("en-us", 1));
    // Reached even when the check above fails, since EXPECT does not leave the test. Otherwise the
    // tests that follow would look for their models in the wrong folder.
    unsetenv("DRILLBOOK_SR_MODELDIR");
    EXPECT_TRUE(recognizer.Connect("en-us", 1));
}

TEST_F(PocketSphinxRecognizerTest, ACaptureAskedForWhileTheModelLoadsStartsOnceItHasLoaded) {
    // Said first, so that nothing comes between Connect and Record.
    Hear(Said("see you later"));
    auto recognizer = Connected();
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    EventLog events(*recognizer);
    // Record has to accept the capture without waiting for the model, and the answer must be heard
    // from its beginning.
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    ASSERT_TRUE(events.WaitFor(3));
    EXPECT_EQ(events.Entries(), (std::vector<std::string>{"SpeechStarted", "RecordingFinished 2 0",
                                                          "RecognitionResult 1 see you later"}));
    // The message after a check is evaluated only if the check fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// An English model with one file broken: refused as Connect is called, before the engine
// reads it, which would read past the end of a file cut short or end the process.
struct BrokenModelRow {
    // The third field, logged, is a part of the message expected in the log. It ties the refusal
    // to the fault made in that row and not to some other one.
    const char* name;
    testing::ModelBreak broken;
    const char* logged;
};

TEST_F(PocketSphinxRecognizerTest, ABrokenModelIsRefusedAtOnce) {
    using How = testing::ModelBreak::How;
    // Goes through files missing, replaced and cut in half. The text in a Remove or CutInHalf row
    // is not used. The random bytes are the same on each run, so the message expected for them is
    // stable.
    const std::vector<BrokenModelRow> rows{
        {"a model file missing", {"en-us/means", How::Remove, ""}, "no model"},
        {"no dictionary", {"cmudict-en-us.dict", How::Remove, ""}, "no model"},
        {"a definition of no phones",
         {"en-us/mdef", How::Replace, "BMDF"},
         "cannot read the phones"},
        {"a definition cut short", {"en-us/mdef", How::CutInHalf, ""}, "mdef is cut short"},
        {"random bytes for the means",
         {"en-us/means", How::Replace, testing::RandomBytes(4096)},
         "means is not in the engine's s3 form"},
        {"means cut short", {"en-us/means", How::CutInHalf, ""}, "means is cut short"},
        {"variances cut short", {"en-us/variances", How::CutInHalf, ""}, "variances is cut short"},
        {"empty transition matrices",
         {"en-us/transition_matrices", How::Replace, ""},
         "transition_matrices is not in the engine's s3 form"},
        {"junk feature parameters",
         {"en-us/feat.params", How::Replace, "-lowerf 130\nthis is no parameter\n"},
         "feat.params line 2 is not \"-name value\""},
        {"binary feature parameters",
         {"en-us/feat.params", How::Replace, testing::RandomBytes(230)},
         "feat.params line 1 is not text"},
    };
    for (const BrokenModelRow& row : rows) {
        // The folder is used again for each row. MakeBrokenModel empties it first, so the fault of
        // one row does not reach the next.
        const std::filesystem::path models = scratch_.Path() / "models";
        testing::MakeBrokenModel(LanguageModels::ModelFolder(""), "en-us", models, row.broken);
        // Without this a message from an earlier row could satisfy the check of a later one.
        log_.clear();
        RecognizerOptions options;
        options.modelFolder = models.string();
        options.log = [this](const std::string& line) { log_.push_back(line); };
        // Made by hand because Connected() would count the refused connection as a failure.
        PocketSphinxRecognizer recognizer(nullptr, options);
        EXPECT_FALSE(recognizer.Connect("en-us", 1)) << row.name;
        // Adding a phrase without a connection has to do no harm, and it must not make the Record
        // below succeed.
        recognizer.AddPhrase("good morning");
        EXPECT_FALSE(recognizer.Record(Recording(), 1)) << row.name;
        EXPECT_EQ(recognizer.State(), 0) << row.name;
        EXPECT_TRUE(LogMentions(row.logged)) << row.name << ": " << (log_.empty() ? "" : log_[0]);
    }
}

// The counterpart of the broken models: checks too strict for the real files would refuse a good
// model. An empty result means that no problem was found.
TEST_F(PocketSphinxRecognizerTest, TheInstalledModelPassesTheChecksOfItsFiles) {
    const std::optional<LanguageModels::Location> english =
        LanguageModels::Find(LanguageModels::ModelFolder(""), "en-us");
    ASSERT_TRUE(english);
    EXPECT_EQ(AcousticModelFiles::Problem(english->acousticModel), std::nullopt);
}

TEST_F(PocketSphinxRecognizerTest, RecordOnlyWritesAPrivate16kHzRecordingAndRecognisesNothing) {
    auto recognizer = Connected();
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    EventLog events(*recognizer);
    const std::string said = Said("good morning");
    Hear(said);
    ASSERT_TRUE(recognizer->Record(Recording(), 0));
    ASSERT_TRUE(events.WaitFor(2));
    // Gives a RecognitionResult time to turn up, which in this mode would be a mistake.
    events.Settle(std::chrono::milliseconds(200));
    EXPECT_EQ(events.Entries(),
              (std::vector<std::string>{"SpeechStarted", "RecordingFinished 2 0"}));
    struct stat info {};
    ASSERT_EQ(stat(Recording().c_str(), &info), 0);
    // The mask drops the file-type bits that st_mode also holds. 0600 lets the owner read and
    // write and gives nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::optional<SoundClip> recording = SoundClip::Load(Recording());
    const std::optional<SoundClip> original = SoundClip::Load(said);
    ASSERT_TRUE(recording && original);
    EXPECT_EQ(recording->SampleRate(), 16000);
    EXPECT_EQ(recording->Channels(), 1);
    // The whole answer and the silence that ended it.
    EXPECT_GT(recording->Seconds(), original->Seconds());
    EXPECT_LT(recording->Seconds(), original->Seconds() + 1.0);
}

TEST_F(PocketSphinxRecognizerTest, TheRecordingKeepsTheLastUtteranceUntilTheNextOneStarts) {
    auto recognizer = Connected();
    // Ends a capture that hears nothing after one second, so the silent captures below are short.
    recognizer->SetRelativeTimeout(1.0);
    EventLog events(*recognizer);
    // Compares the file byte for byte, header included. A missing file reads as an empty string
    // and so counts as a change.
    const auto recorded = [this] {
        std::ifstream in(Recording(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    Hear(Said("good morning"));
    ASSERT_TRUE(recognizer->Record(Recording(), 0));
    ASSERT_TRUE(events.WaitFor(2));
    const std::string utterance = recorded();
    const std::optional<SoundClip> clip = SoundClip::Load(Recording());
    ASSERT_TRUE(clip);
    // Makes sure there is a real utterance to lose, or the comparisons below would mean little.
    ASSERT_GT(clip->Seconds(), 0.5);

    // Captures that hear nothing, in record mode, in recognition mode and stopped.
    ASSERT_TRUE(recognizer->Record(Recording(), 0));
    // The counts add up over the whole test: a silent capture adds one event in record mode and
    // two in recognition mode, a stopped one adds none, and the last utterance adds two, hence 3,
    // 5 and 7. The earlier sound is not heard again without another Hear.
    ASSERT_TRUE(events.WaitFor(3));
    EXPECT_EQ(events.Entries().back(), "RecordingFinished 2 3");
    // Compared inside EXPECT_TRUE so that a failure does not print two whole sound files.
    EXPECT_TRUE(recorded() == utterance) << "after silence in record mode";
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    ASSERT_TRUE(events.WaitFor(5));
    EXPECT_EQ(events.Entries().back(), "RecognitionResult 0 ");
    EXPECT_TRUE(recorded() == utterance) << "after silence in recognition mode";
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    // The file is compared straight after this call, with no event loop in between, so nothing may
    // be left to put back later.
    recognizer->Stop(0);
    EXPECT_TRUE(recorded() == utterance) << "after a capture stopped before speech";

    // The next utterance takes its place.
    const std::string said = Said("see you later");
    Hear(said);
    ASSERT_TRUE(recognizer->Record(Recording(), 0));
    ASSERT_TRUE(events.WaitFor(7));
    const std::optional<SoundClip> next = SoundClip::Load(Recording());
    const std::optional<SoundClip> original = SoundClip::Load(said);
    ASSERT_TRUE(next && original);
    EXPECT_TRUE(recorded() != utterance);
    // The recording may be slightly shorter than the sound, whose edges are silent, or longer by
    // the silence that ended the utterance.
    EXPECT_GT(next->Seconds(), original->Seconds() - 0.3);
    EXPECT_LT(next->Seconds(), original->Seconds() + 1.0);
}

TEST_F(PocketSphinxRecognizerTest, TheMicrophoneOffCapturesNothing) {
    auto recognizer = Connected();
    // Mode 2 refuses the capture at once, where 0 records and 1 also recognises.
    EXPECT_FALSE(recognizer->Record(Recording(), 2));
    EXPECT_EQ(recognizer->State(), 0);
}

struct LimitRow {
    const char* name;
    const char* sentence;  // nothing said when empty
    std::int32_t mode;
    // All three in seconds. An utterance limit of 0 sets no limit: the long capture below speaks
    // on until the absolute limit ends it.
    double absolute, noSpeech, utterance;
    std::vector<std::string> events;
};

void PrintTo(const LimitRow& row, std::ostream* out) { *out << row.name; }

class CaptureLimitTest : public PocketSphinxRecognizerTest,
                         public ::testing::WithParamInterface<LimitRow> {};

TEST_P(CaptureLimitTest, ACaptureEndsAtItsLimitWithTheReasonOfTheLimit) {
    const LimitRow& row = GetParam();
    auto recognizer = Connected();
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    recognizer->SetAbsoluteTimeout(row.absolute);
    recognizer->SetRelativeTimeout(row.noSpeech);
    recognizer->SetUtteranceTimeout(row.utterance);
    EventLog events(*recognizer);
    // Without a file name the capture hears silence, since SetUp cleared the variable.
    if (*row.sentence != '\0') Hear(Said(row.sentence));
    ASSERT_TRUE(recognizer->Record(Recording(), row.mode));
    ASSERT_TRUE(events.WaitFor(row.events.size()));
    // Together with the comparison of the whole list, this shows that reaching a limit raises its
    // events once and nothing more.
    events.Settle(std::chrono::milliseconds(200));
    EXPECT_EQ(events.Entries(), row.events);
}

// The last number of RecordingFinished is the reason: 1 for the utterance limit, 2 for the
// absolute limit, 3 when nothing was said. Silence up to the absolute limit also gives 3, so that
// reason depends on whether speech was heard and not just on which limit ran out.
INSTANTIATE_TEST_SUITE_P(
    Limits, CaptureLimitTest,
    ::testing::Values(
        LimitRow{"SilenceInRecognitionMode",
                 "",
                 1,
                 30,
                 1.0,
                 2,
                 {"RecordingFinished 2 3", "RecognitionResult 0 "}},
        LimitRow{"SilenceInRecordMode", "", 0, 30, 1.0, 2, {"RecordingFinished 2 3"}},
        LimitRow{"SilenceUntilTheAbsoluteLimit", "", 0, 1.5, 0, 0, {"RecordingFinished 2 3"}},
        LimitRow{"ALongUtterance",
                 "the cat is sleeping on the sofa in the kitchen",
                 0,
                 30,
                 20,
                 1.0,
                 {"SpeechStarted", "RecordingFinished 2 1"}},
        LimitRow{"ALongCapture",
                 "the cat is sleeping on the sofa in the kitchen",
                 0,
                 1.5,
                 20,
                 0,
                 {"SpeechStarted", "RecordingFinished 2 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the hard case of stopping: the capture has already finished and its events are waiting to
// be delivered. Stop has to take those back as well.
TEST_F(PocketSphinxRecognizerTest, StopEndsTheCaptureSilently) {
    auto recognizer = Connected();
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    EventLog events(*recognizer);
    Hear(Said("good morning"));
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    // The capture runs on to its end (its events are on their way) before it is stopped.
    ASSERT_TRUE(WaitUntil([&] { return RecordingIsComplete(); })) << "the capture did not end";
    recognizer->Stop(0);
    EXPECT_EQ(recognizer->State(), 0);
    // A new capture is heard as usual, and its events are the only ones: none of the stopped
    // capture's came before them.
    Hear(Said("good evening"));
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    ASSERT_TRUE(events.WaitFor(3));
    // Any event left over from the stopped capture would be delivered first and shift this list,
    // for instance by a result of "good morning".
    EXPECT_EQ(events.Entries(), (std::vector<std::string>{"SpeechStarted", "RecordingFinished 2 0",
                                                          "RecognitionResult 1 good evening"}));
}

TEST_F(PocketSphinxRecognizerTest, PlayBackPlaysTheRecordingToItsEnd) {
    auto recognizer = Connected();
    const std::string first = scratch_ / "first.wav";
    const std::string second = scratch_ / "second.wav";
    // The two lengths, 0.6 s and 0.4 s, add up to the 1.0 s of sound looked for in the sink.
    for (const auto& [path, seconds] : {std::pair{first, 0.6}, std::pair{second, 0.4}}) {
        ASSERT_TRUE(
            testing::WriteTone(path, seconds, {16000, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16}));
    }
    EventLog events(*recognizer);
    // The second played back as soon as the first is reported finished: both are heard whole,
    // one after the other, when the first was finished at its end.
    testing::SinkRecording sink(scratch_.Path() / "sink.raw");
    // The sink has to be recording before the first PlayBack, or the start of the first tone would
    // be missed.
    ASSERT_TRUE(sink.Started()) << "parec did not record the sink";
    recognizer->PlayBack(first);
    ASSERT_TRUE(events.WaitFor(1));
    recognizer->PlayBack(second);
    ASSERT_TRUE(events.WaitFor(2));
    const std::vector<testing::SinkRecording::Stretch> heard =
        testing::SinkRecording::Sound(sink.Finish());
    EXPECT_EQ(events.Entries(),
              (std::vector<std::string>{"PlaybackFinished 0 0", "PlaybackFinished 0 0"}));
    testing::ExpectHeardWholeInTurn(heard, 1.0);

    // A file that cannot be played still raises the event, with reason 1 instead of 0, so a caller
    // waiting for the end of the playback does not wait for ever.
    recognizer->PlayBack(scratch_ / "missing.wav");
    ASSERT_TRUE(events.WaitFor(3));
    EXPECT_EQ(events.Entries().back(), "PlaybackFinished 0 1");
}

TEST_F(PocketSphinxRecognizerTest, AnAnswerPlayedIntoTheSoundServerIsHeardByTheMicrophone) {
    // Not scripted: the capture listens to the sound server, and the capture variable plays no
    // part.
    auto recognizer = Connected(false);
    for (const std::string& phrase : kPhrases) recognizer->AddPhrase(phrase);
    // Synthesised and loaded before Record, so that little silence passes before the answer is
    // heard.
    const std::optional<SoundClip> clip = SoundClip::Load(Said("see you later"));
    ASSERT_TRUE(clip);
    EventLog events(*recognizer);
    ASSERT_TRUE(recognizer->Record(Recording(), 1));
    // Played on a thread of its own, because this one has to keep running the event loop while the
    // sound is heard.
    std::thread speaker([&] { PulsePlayback::Play(*clip); });
    // Kept in a variable and checked after the join: an ASSERT here would return while the thread
    // can still be joined, and destroying such a thread ends the process.
    const bool finished = events.WaitFor(3);
    speaker.join();
    ASSERT_TRUE(finished);
    EXPECT_EQ(events.Entries(), (std::vector<std::string>{"SpeechStarted", "RecordingFinished 2 0",
                                                          "RecognitionResult 1 see you later"}));
}

}  // namespace
}  // namespace drillbook::platform
