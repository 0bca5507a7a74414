/*
 * Runs one capture against a scripted microphone with a real English decoder and makes the decoder
 * fail at a chosen point. Each row either leaves the decoder without a phrase search or lets the
 * grammar announce a change after some chunks and then fail to apply it. Espeak-made speech goes
 * from a scratch file through the microphone into CaptureSession::Run, whose outcome has to be
 * marked failed and carry no hypothesis.
 */
#include "platform/recognizer/CaptureSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "../audio/ScratchFolder.h"
#include "SpokenPhrases.h"
#include "platform/audio/ScriptedMicrophone.h"
#include "platform/recognizer/LanguageModels.h"
#include "platform/recognizer/SphinxDecoder.h"

namespace drillbook::platform {
namespace {

class NoEvents : public CaptureSession::Listener {
  public:
    void SpeechStarted() override {}
    void Level(int) override {}
};

// Phrases that change after `changeAfter` chunks; the decoder then refuses the new ones.
class RefusedChange : public CaptureSession::Grammar {
  public:
    explicit RefusedChange(int changeAfter) : changeAfter_(changeAfter) {}
    // Counts its own calls, so the answer turns true without outside help: with changeAfter 5,
    // calls 1 to 5 return false and call 6 returns true. The counter is mutable because the
    // interface makes this method const.
    bool Changed() const override { return ++asked_ > changeAfter_; }
    bool Use(SphinxDecoder&) override { return false; }
    bool EndsPhrase(const std::string&) const override { return false; }
    bool IsPhrase(const std::string&) const override { return false; }

  private:
    const int changeAfter_;
    mutable int asked_ = 0;
};

std::unique_ptr<SphinxDecoder> EnglishDecoder() {
    const auto location = LanguageModels::Find(LanguageModels::ModelFolder(""), "en-us");
    if (!location) return nullptr;
    return SphinxDecoder::Create({location->acousticModel, location->dictionary});
}

struct FailureRow {
    const char* name;
    bool withSearch;
    // Set against those 15 chunks, 5 falls before the speech and 40 after its start, while 1000
    // keeps the grammar from interfering with the row that has no search.
    int changeAfter;  // chunks; the lead silence of the answer lasts 15
    CaptureSession::End end;
};

void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }

class DecoderFailureTest : public ::testing::TestWithParam<FailureRow> {};

// Every failure of the decoder ends the capture with an outcome (the recogniser then raises
// RecordingFinished), as after silence, never as if it had been stopped.
TEST_P(DecoderFailureTest, EndsTheCaptureAsAfterSilenceAndSaysSo) {
    const FailureRow& row = GetParam();
    const testing::ScratchFolder scratch{"drillbook-capture"};
    const std::string said = scratch / "said.wav";
    ASSERT_TRUE(testing::Speak("good morning", {"en-us", 150}, said));
    std::unique_ptr<SphinxDecoder> decoder = EnglishDecoder();
    ASSERT_TRUE(decoder);
    if (row.withSearch) {
        ASSERT_TRUE(decoder->SetPhraseSearch({{"good", "morning"}}, {}, 1.0));
    }
    ScriptedMicrophone microphone(SphinxDecoder::kSampleRate,
                                  ScriptedMicrophone::Pace::AsFastAsRead);
    ASSERT_TRUE(microphone.Say(said));
    RefusedChange grammar(row.changeAfter);
    NoEvents listener;
    // Never set, so a stop request cannot be what ends the run.
    const std::atomic<bool> stop{false};

    const std::optional<CaptureSession::Outcome> outcome =
        CaptureSession::Run(microphone, nullptr, *decoder, {}, listener, stop, &grammar);

    // Has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->failed);
    EXPECT_EQ(outcome->end, row.end);
    EXPECT_FALSE(outcome->hypothesis.has_value());
}

INSTANTIATE_TEST_SUITE_P(Rows, DecoderFailureTest,
                         ::testing::Values(FailureRow{"NoSearchToStartWith", false, 1000,
                                                      CaptureSession::End::NoSpeech},
                                           FailureRow{"PhrasesRefusedBeforeSpeech", true, 5,
                                                      CaptureSession::End::NoSpeech},
                                           FailureRow{"PhrasesRefusedDuringSpeech", true, 40,
                                                      CaptureSession::End::Utterance}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::platform
