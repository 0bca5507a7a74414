// The learner's answer beside the model answer: its keys, off unless a lesson asks for it,
// the comparison after each recording, made before capture can write the recording again and
// before the verdict, and either voice replayed from it.
#include <gtest/gtest.h>

#include "CallLogMatchers.h"
#include "ConfigurationFixture.h"
#include "ScreenHarness.h"
#include "config/VoiceComparisonSettings.h"

namespace drillbook::testing {
namespace {

using fakes::HasInOrder;

class VoiceComparisonSettingsTest : public ConfigurationFixture {
  protected:
    void Apply(const std::vector<std::pair<std::string, std::string>>& keys) {
        UseOnly(keys);
        ApplyVoiceComparisonSettings(settings, Context());
    }
};

TEST_F(VoiceComparisonSettingsTest, WithoutKeysTheComparisonIsOffAndTouchesNoControl) {
    Apply({});
    EXPECT_FALSE(module.gVoiceComparison.enabled);
    EXPECT_TRUE(log.Entries().empty()) << log.Dump(0);
    const VoiceComparisonSetup defaults;
    EXPECT_EQ(module.gVoiceComparison.left, defaults.left);
    EXPECT_EQ(module.gVoiceComparison.backColor, defaults.backColor);
}

TEST_F(VoiceComparisonSettingsTest, EveryKeyReachesItsFieldConverted) {
    Apply({{"srcompare", "1"},
           {"srcompare.left", "20"},
           {"srcompare.top", "346.4"},
           {"srcompare.width", "350"},
           {"srcompare.height", "76"},
           {"srcompare.modelcolor", "rgb(1,0,0)"},
           {"srcompare.answercolor", "rgb(0,1,0)"},
           {"srcompare.backcolor", "rgb(0,0,1)"}});
    const VoiceComparisonSetup& v = module.gVoiceComparison;
    EXPECT_TRUE(v.enabled);
    EXPECT_EQ(v.left, 20);
    EXPECT_EQ(v.top, 346);
    EXPECT_EQ(v.width, 350);
    EXPECT_EQ(v.height, 76);
    EXPECT_EQ(v.modelColor, 1u);
    EXPECT_EQ(v.answerColor, 256u);
    EXPECT_EQ(v.backColor, 65536u);
}

TEST_F(VoiceComparisonSettingsTest, AValueThatDoesNotConvertKeepsTheValueBefore) {
    module.gVoiceComparison.enabled = true;
    module.gVoiceComparison.width = 200;
    Apply({{"srcompare", "perhaps"}, {"srcompare.width", "wide"}, {"srcompare.left", "7"}});
    EXPECT_TRUE(module.gVoiceComparison.enabled);
    EXPECT_EQ(module.gVoiceComparison.width, 200);
    EXPECT_EQ(module.gVoiceComparison.left, 7);
}

// Question 0's right answer sounds a0.0.wav and is said "say 0 0"; the microphone is on.
class VoiceComparisonScreenTest : public ::testing::Test, protected ScreenHarness {
  protected:
    VoiceComparisonScreenTest() { AddSet(2); }
    void Enable() {
        module.gVoiceComparison.enabled = true;
        module.gVoiceComparison.left = 20;
        module.gVoiceComparison.top = 30;
        module.gVoiceComparison.width = 300;
        module.gVoiceComparison.height = 80;
    }
    // The microphone on, in recognition mode or (`record`) in record mode, and an utterance
    // just recorded.
    void Record(bool record) {
        StartOnSet(1, true);
        if (record) fakes.SpeechPanel->FlipSrMode(false);
        EndCapture();
        log.Clear();
        fakes.SR->RaiseRecordingFinished(0);
    }
    std::string ModelFile() const { return module.gAudioPath + "a0.0.wav"; }
};

TEST_F(VoiceComparisonScreenTest, ALessonWithoutTheKeysGetsNoComparisonAfterARecording) {
    for (const bool record : {false, true}) {
        Record(record);
        EXPECT_EQ(fakes.VoiceView, nullptr);
        EXPECT_TRUE(log.StartingWith("VoiceView").empty()) << Dump();
        EXPECT_TRUE(log.StartingWith("CreateVoiceComparison").empty()) << Dump();
    }
}

struct ModeRow {
    const char* name;
    bool record;
    // What comes after the comparison in the log: the messages that may hold the result, which
    // restarts capture into the same file, and in record mode that restart itself.
    std::vector<std::string> after;
};

class VoiceComparisonModeTest : public VoiceComparisonScreenTest,
                                public ::testing::WithParamInterface<ModeRow> {};

TEST_P(VoiceComparisonModeTest, TheRecordingIsComparedWithTheRightAnswersSoundAtOnce) {
    Enable();
    Record(GetParam().record);
    ASSERT_NE(fakes.VoiceView, nullptr) << Dump();
    const ControlLayout& placed = fakes.VoiceView->layout;
    EXPECT_EQ(placed.name, "VoiceView");
    EXPECT_EQ((std::vector<int>{placed.left, placed.top, placed.width, placed.height}),
              (std::vector<int>{20, 30, 300, 80}));
    const VoiceComparisonSetup defaults;
    EXPECT_EQ(fakes.VoiceView->colors,
              (std::vector<Color>{defaults.modelColor, defaults.answerColor, defaults.backColor}));
    ASSERT_EQ(fakes.VoiceView->comparisons.size(), 1u);
    EXPECT_EQ(fakes.VoiceView->comparisons[0].modelFile, ModelFile());
    EXPECT_EQ(fakes.VoiceView->comparisons[0].answerFile, module.gRecordFile);
    EXPECT_EQ(fakes.VoiceView->comparisons[0].phrase, "say 0 0");
    std::vector<std::string> order = {
        "VoiceView.Compare(" + ModelFile() + "," + module.gRecordFile + ",say 0 0)",
        "SpeechPanel.SrStatus=2", "System.ProcessPendingMessages"};
    order.insert(order.end(), GetParam().after.begin(), GetParam().after.end());
    EXPECT_TRUE(HasInOrder(log, order)) << Dump();
    if (!GetParam().record) {
        EXPECT_TRUE(log.StartingWith("SR.Record").empty()) << Dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, VoiceComparisonModeTest,
    ::testing::Values(ModeRow{"RecognitionModeBeforeTheResultCanBeHandled", false, {}},
                      ModeRow{
                          "RecordModeBeforeCaptureStartsAgain",
                          true,
                          {"SpeechPanel.PlayBackEnabled=true", "SR.Record(/tmp/drill/rec.wav,0)"}}),
    [](const ::testing::TestParamInfo<ModeRow>& info) { return info.param.name; });

TEST_F(VoiceComparisonScreenTest, EveryRecordingIsComparedInTheSameView) {
    Enable();
    Record(true);
    EndCapture();
    fakes.SR->RaiseRecordingFinished(1);
    ASSERT_NE(fakes.VoiceView, nullptr);
    EXPECT_EQ(fakes.VoiceView->comparisons.size(), 2u);
    EXPECT_TRUE(log.StartingWith("CreateVoiceComparison").empty());
}

TEST_F(VoiceComparisonScreenTest, ACaptureWithoutSpeechOrAnAnswerWithoutSoundIsNotCompared) {
    Enable();
    StartOnSet(1, true);
    EndCapture();
    fakes.SR->RaiseRecordingFinished(3);
    EXPECT_EQ(fakes.VoiceView, nullptr) << Dump();

    module.gQuestions[0].AnswerAudio[0].clear();
    EndCapture();
    fakes.SR->RaiseRecordingFinished(0);
    EXPECT_EQ(fakes.VoiceView, nullptr) << Dump();
}

TEST_F(VoiceComparisonScreenTest, TheModelIsReplayedWithCaptureStoppedAndThenListeningAgain) {
    Enable();
    Record(true);
    ASSERT_NE(fakes.VoiceView, nullptr);
    const std::size_t mark = log.Mark();
    fakes.VoiceView->PressReplayModel();
    EXPECT_TRUE(HasInOrder(
        log,
        {"Form.Enabled=false", "System.MousePointer=11", "SR.Stop(0)", "SpeechPanel.SrStatus=1",
         "mmAudio.FileName=" + ModelFile(), "mmAudio.Command=Play", "SpeechPanel.AudioStopped",
         "SR.Record(/tmp/drill/rec.wav,0)", "Form.Enabled=true", "System.MousePointer=0"},
        mark))
        << Dump(mark);
}

TEST_F(VoiceComparisonScreenTest, TheAnswerIsReplayedAsPlayBackPlaysIt) {
    Enable();
    Record(true);
    ASSERT_NE(fakes.VoiceView, nullptr);
    const std::size_t mark = log.Mark();
    fakes.VoiceView->PressReplayAnswer();
    EXPECT_TRUE(HasInOrder(log,
                           {"Form.Enabled=false", "SR.Stop(0)", "SpeechPanel.SrStatus=1",
                            "SR.PlayBack(/tmp/drill/rec.wav)"},
                           mark))
        << Dump(mark);
}

// The recogniser's words of a phrase recognised go to the comparison of that recording, before
// the result is judged, and the comparison is drawn before the verdict is heard; a lesson
// without the comparison makes none for them.
TEST_F(VoiceComparisonScreenTest, TheWordsOfARecognisedAnswerGoToItsComparison) {
    const std::vector<SpokenWord> words{{"say", 0.30, 0.52}, {"0", 0.52, 0.80}, {"0", 0.85, 1.1}};
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "with the keys" : "without them");
        module.gVoiceComparison.enabled = enabled;
        Record(false);
        fakes.SR->RaiseWordsPlaced(words);
        fakes.SR->RaiseRecognitionResult(1, "say 0 0");
        if (!enabled) {
            EXPECT_EQ(fakes.VoiceView, nullptr);
            EXPECT_TRUE(log.StartingWith("VoiceView").empty()) << Dump();
            continue;
        }
        ASSERT_NE(fakes.VoiceView, nullptr);
        ASSERT_EQ(fakes.VoiceView->placedWords.size(), 1u);
        const std::vector<SpokenWord>& given = fakes.VoiceView->placedWords[0];
        ASSERT_EQ(given.size(), words.size());
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(given[i].word, words[i].word);
            EXPECT_EQ(given[i].start, words[i].start);
            EXPECT_EQ(given[i].end, words[i].end);
        }
        // The comparison is drawn before the verdict's sounds, which hold the screen.
        EXPECT_TRUE(HasInOrder(
            log, {"VoiceView.Compare(" + ModelFile() + "," + module.gRecordFile + ",say 0 0)",
                  "VoiceView.PlaceWords(3)", "SR>RecognitionResult(1,say 0 0)",
                  "VoiceView.DrawWhenReady", "mmAudio.Command=Play"}))
            << Dump();
    }
}

// Made hidden while the learner speaks, so that it is ready when the recording ends; a
// recording without a model answer to compare with gets neither words nor a wait before its
// verdict.
TEST_F(VoiceComparisonScreenTest, TheViewIsMadeAsTheLearnerSpeaksAndOnlyAComparedAnswerUsesIt) {
    Enable();
    StartOnSet(1, true);
    fakes.SR->RaiseSpeechStarted();
    ASSERT_NE(fakes.VoiceView, nullptr) << Dump();
    EXPECT_TRUE(fakes.VoiceView->comparisons.empty());

    module.gQuestions[0].AnswerAudio[0].clear();
    EndCapture();
    log.Clear();
    fakes.SR->RaiseRecordingFinished(0);
    fakes.SR->RaiseWordsPlaced({{"say", 0.3, 0.5}});
    fakes.SR->RaiseRecognitionResult(1, "say 0 0");
    EXPECT_TRUE(fakes.VoiceView->comparisons.empty());
    EXPECT_TRUE(fakes.VoiceView->placedWords.empty());
    EXPECT_TRUE(log.StartingWith("VoiceView").empty()) << Dump();
}

}  // namespace
}  // namespace drillbook::testing
