// The Whisper model against reference figures that transformers on PyTorch gave for the same
// utterances (scripts/make-whisper-fixtures.sh): each phrase's log-probability, the greedy
// transcript with its log-probability and the no-speech probability, in English and French.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SoundClip.h"
#include "platform/recognizer/WhisperModel.h"
#include "platform/recognizer/WhisperModelFolder.h"
#include "platform/recognizer/WhisperVerdict.h"

namespace drillbook::platform {
namespace {

// float32 against float64, over a few hundred sums of products.
constexpr double kLogProbabilityTolerance = 0.02;

// One utterance's expected figures. The vectors phrases, logProbabilities and tokenCounts run in
// parallel: index i is the same phrase in each.
struct Reference {
    std::string wav;
    std::string language;
    std::vector<std::string> phrases;
    std::vector<double> logProbabilities;
    std::vector<int> tokenCounts;
    std::string transcript;
    double transcriptLogProbability = 0.0;
    double noSpeech = 0.0;
};

// Reads one JSON fixture. A key that is absent gives Qt's default, an empty string, an empty array
// or 0.0, without an error here.
Reference ReadReference(const std::string& name) {
    QFile file(QString::fromStdString(std::string(DRILLBOOK_TEST_DATA) + "/whisper/" + name));
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. After a failed open the reading goes on and gives an empty Reference.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    Reference reference;
    reference.wav = std::string(DRILLBOOK_TEST_DATA) + "/whisper/" +
                    object.value("wav").toString().toStdString();
    reference.language = object.value("language").toString().toStdString();
    for (const QJsonValue entry : object.value("phrases").toArray()) {
        const QJsonObject phrase = entry.toObject();
        reference.phrases.push_back(phrase.value("phrase").toString().toStdString());
        reference.logProbabilities.push_back(phrase.value("logprob").toDouble());
        // Only the number of tokens is kept, to be compared with the model's phraseTokens.
        reference.tokenCounts.push_back(static_cast<int>(phrase.value("tokens").toArray().size()));
    }
    reference.transcript = object.value("transcript").toString().toStdString();
    reference.transcriptLogProbability = object.value("transcript_logprob").toDouble();
    reference.noSpeech = object.value("no_speech").toDouble();
    return reference;
}

// Shares one loaded model among all runs of the suite; the parameter is the name of a fixture
// file.
class WhisperModelTest : public ::testing::TestWithParam<const char*> {
  protected:
    // A fatal assertion only leaves this function, with model_ still null, so each test checks
    // model_ before using it.
    static void SetUpTestSuite() {
        const std::optional<std::string> folder =
            WhisperModelFolder::Find(WhisperModelFolder::kDefaultModel);
        ASSERT_TRUE(folder) << "openai/whisper-tiny is not in " << WhisperModelFolder::HubCache()
                            << " (scripts/install-deps.sh fetches it)";
        std::string error;
        // release() hands ownership to the raw static pointer, which TearDownTestSuite deletes. A
        // failed load leaves it null, with the reason in error.
        model_ = WhisperModel::Load({*folder, 2}, error).release();
        ASSERT_NE(model_, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete model_;
        model_ = nullptr;
    }
    // The model's scores of the reference's utterance and phrases; nothing when the sound
    // cannot be read.
    static std::optional<WhisperModel::Scores> ScoreOf(const Reference& reference,
                                                       std::optional<double> margin) {
        const std::optional<SoundClip> clip = SoundClip::Load(reference.wav);
        if (!clip) return std::nullopt;
        const std::vector<std::int16_t> samples = clip->MonoPcm16(WhisperModel::kSampleRate);
        // A margin of std::nullopt asks for the whole greedy transcript; a value lets the model
        // stop it early.
        return model_->Score(samples.data(), samples.size(), reference.language, reference.phrases,
                             margin);
    }
    static WhisperModel* model_;
};

WhisperModel* WhisperModelTest::model_ = nullptr;

TEST_P(WhisperModelTest, ScoresPhrasesAndTranscribesAsTheReferenceImplementationDoes) {
    ASSERT_NE(model_, nullptr);
    const Reference reference = ReadReference(GetParam());
    const std::optional<WhisperModel::Scores> scores = ScoreOf(reference, std::nullopt);
    ASSERT_TRUE(scores);
    // Fatal, since the loop below indexes the scores by the reference's phrases.
    ASSERT_EQ(scores->phrases.size(), reference.phrases.size());
    for (std::size_t i = 0; i < reference.phrases.size(); ++i) {
        SCOPED_TRACE(reference.phrases[i]);
        EXPECT_EQ(scores->phraseTokens[i], reference.tokenCounts[i]);
        EXPECT_NEAR(scores->phrases[i], reference.logProbabilities[i], kLogProbabilityTolerance);
    }
    EXPECT_EQ(scores->transcript, reference.transcript);
    EXPECT_NEAR(scores->transcriptLogProb, reference.transcriptLogProbability,
                kLogProbabilityTolerance);
    // The tolerance is partly absolute and partly relative: 0.001 for a reference of 0, 0.006 for
    // one of 0.5. The fixed part keeps tiny probabilities from needing an unreachable precision.
    EXPECT_NEAR(scores->noSpeech, reference.noSpeech, 1e-3 + 0.01 * reference.noSpeech);
}

// Scores the same utterance with and without a margin, for several thresholds. The transcripts may
// differ in length, but the verdict must not differ.
TEST_P(WhisperModelTest, WithAMarginTheTranscriptStopsWhereTheVerdictNoLongerDependsOnIt) {
    ASSERT_NE(model_, nullptr);
    const Reference reference = ReadReference(GetParam());
    const auto score = [&](std::optional<double> margin) { return ScoreOf(reference, margin); };
    const std::optional<WhisperModel::Scores> whole = score(std::nullopt);
    ASSERT_TRUE(whole);
    // Dereferencing the maximum needs at least one phrase in the fixture.
    const double best = *std::max_element(whole->phrases.begin(), whole->phrases.end());
    for (const std::int32_t threshold : {0, 2, 4, 6}) {
        SCOPED_TRACE(threshold);
        // The margin comes from the same threshold that Judge gets below; the two must match for
        // the verdicts to agree. Were best -5 and the margin 1, a cut path at -4.5 would meet the
        // log-probability check whatever the whole path scored, while one at -3 would need a whole
        // path no lower than -3.
        const double margin = WhisperVerdict::Margin(threshold);
        const std::optional<WhisperModel::Scores> cut = score(margin);
        ASSERT_TRUE(cut);
        // Both are prefixes of the one greedy path.
        const std::string& shorter =
            cut->transcript.size() < whole->transcript.size() ? cut->transcript : whole->transcript;
        // Both references bind to the transcripts themselves, without a copy, so comparing
        // addresses tells which one was chosen. At equal length shorter is the whole transcript
        // and longer the cut one, so the two are still compared with each other.
        const std::string& longer =
            &shorter == &cut->transcript ? whole->transcript : cut->transcript;
        // rfind from position 0 can only match at the start, which makes this a prefix test.
        EXPECT_EQ(longer.rfind(shorter, 0), 0u) << cut->transcript << " / " << whole->transcript;
        // A cut path that still tells against the best phrase does so with the whole path too.
        EXPECT_TRUE(cut->transcriptLogProb <= best + margin ||
                    whole->transcriptLogProb >= cut->transcriptLogProb - 1e-9);
        EXPECT_EQ(WhisperVerdict::Judge(*cut, reference.phrases, threshold),
                  WhisperVerdict::Judge(*whole, reference.phrases, threshold));
    }
}

// Both tests run for each file, four runs in all, on the one model loaded for the suite.
INSTANTIATE_TEST_SUITE_P(Utterances, WhisperModelTest,
                         ::testing::Values("a-coffee-please.tiny.json",
                                           "ou-est-la-gare.tiny.json"));

// Stands outside the fixture and so loads a model of its own, which the unique_ptr frees.
TEST(WhisperModelLanguages, AreTheModelsOwnLanguageTokens) {
    const std::optional<std::string> folder =
        WhisperModelFolder::Find(WhisperModelFolder::kDefaultModel);
    ASSERT_TRUE(folder);
    std::string error;
    const std::unique_ptr<WhisperModel> model = WhisperModel::Load({*folder, 1}, error);
    ASSERT_NE(model, nullptr) << error;
    for (const char* known : {"en", "fr", "de", "es", "it", "pt", "nl", "haw"})
        EXPECT_TRUE(model->KnowsLanguage(known)) << known;
    // The match must be exact: no other case, no region and no token marks. "transcribe" is a
    // Whisper token of the same <|...|> form but names a task, so that form alone does not make a
    // language.
    for (const char* unknown : {"", "xx", "transcribe", "EN", "en-us", "<|en|>"})
        EXPECT_FALSE(model->KnowsLanguage(unknown)) << unknown;
    const std::vector<std::int16_t> silence(16000, 0);
    // One second of silence at 16 kHz is sound input in itself; the unknown language is what must
    // make Score return nothing.
    EXPECT_FALSE(model->Score(silence.data(), silence.size(), "xx", {"hello"}, std::nullopt));
}

}  // namespace
}  // namespace drillbook::platform
