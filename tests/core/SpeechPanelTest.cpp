// The speech panel's switches and playback button, one row per switch effect, and
// StartRecording, which never starts a second capture.
#include <gtest/gtest.h>

#include "ScreenHarness.h"

namespace drillbook::testing {
namespace {

// The log writes a Record call with its file and, last, the speech mode it was given.
const char* const kRecord0 = "SR.Record(/tmp/drill/rec.wav,0)";
const char* const kRecord1 = "SR.Record(/tmp/drill/rec.wav,1)";
// Phrases go to the recogniser in the order of the question's speech strings, not in the order 2,
// 0, 1 in which the answers stand on the buttons.
const std::vector<std::string> kPhrasesInListOrder = {
    "SR.AddPhrase(say 0 0)", "SR.AddPhrase(say 0 1)", "SR.AddPhrase(say 0 2)"};

// Question 0 is on screen, its answers shown in the order 2, 0, 1.
class SpeechPanelTest : public ::testing::Test, protected ScreenHarness {
  protected:
    // The question has to be in place before the set is started, since putting it on screen
    // already hands its phrases to the recogniser.
    SpeechPanelTest() {
        AddSet(2);
        module.gQuestions[0] = MakeQuestion(0, {2, 0, 1});
        StartOnSet(1, false);
    }
};

enum class Switch { Mic, Recognition, Record, Playback };

// The speech state before a switch is flipped.
struct Before {
    // 0 is record mode, 1 recognition mode, 2 microphone off.
    std::int32_t mode;
    bool srMode;
    // 1 is stopped, 3 waiting for speech, 4 hearing speech.
    std::int32_t status;
    bool micOn;
    bool srAllowed;  // gSrMode
    bool capturing;
};

// Microphone off, the recognition-mode switch on or off.
constexpr Before kOffRecognition{2, true, 1, false, true, false};
// Differs from the state above only in the recognition switch, which alone decides whether turning
// the microphone on leads from mode 2 to mode 1 or to mode 0.
constexpr Before kOffRecording{2, false, 1, false, true, false};
// The microphone switch is off but a capture still runs.
constexpr Before kOffCapturing{2, true, 1, false, true, true};
// Listening, nothing heard yet, in recognition mode or record mode.
constexpr Before kWaitingRecognition{1, true, 3, true, true, true};
constexpr Before kWaitingRecording{0, false, 3, true, true, true};
constexpr Before kWaitingRecordingOnly{0, false, 3, true, false, true};
// Listening in record mode, speech being heard.
constexpr Before kHearingRecording{0, false, 4, true, true, true};
// Stopped in record mode, recognition allowed or not.
constexpr Before kStoppedRecording{0, false, 1, false, true, false};
// Differs from the state above only in gSrMode. Switching record mode off from that state turns
// recognition on again and reloads the phrases; from this one it merely withdraws playback.
constexpr Before kStoppedRecordingOnly{0, false, 1, false, false, false};

struct SwitchRow {
    const char* name;
    Switch flipped;
    // Not read for Playback, which is a button press without a position.
    bool on;
    Before before;
    std::vector<std::string> calls;
    std::int32_t modeAfter;
};

class SwitchEffectTest : public SpeechPanelTest, public ::testing::WithParamInterface<SwitchRow> {};

TEST_P(SwitchEffectTest, ChangesPhrasesCaptureAndModeAsTheSwitchSays) {
    const SwitchRow& row = GetParam();
    // The state is written straight into the fields instead of being reached through the switches.
    // The log then holds nothing but the effects of the one flip below, and combinations such as a
    // microphone switched off with a capture still running can be set up.
    form.mSpeechMode = row.before.mode;
    fakes.SpeechPanel->srMode = row.before.srMode;
    fakes.SpeechPanel->srStatus = row.before.status;
    fakes.SpeechPanel->micOn = row.before.micOn;
    module.gSrMode = row.before.srAllowed;
    fakes.SR->state = row.before.capturing ? kRecognizerCapturing : 0;

    switch (row.flipped) {
        case Switch::Mic:
            fakes.SpeechPanel->FlipMic(row.on);
            break;
        case Switch::Recognition:
            fakes.SpeechPanel->FlipSrMode(row.on);
            break;
        case Switch::Record:
            fakes.SpeechPanel->FlipRecMode(row.on);
            break;
        case Switch::Playback:
            fakes.SpeechPanel->PressPlayBack();
            break;
    }

    // Even a switch without effect leaves one entry of its own, which the next line skips. With an
    // empty log, begin() + 1 would be past the end and undefined.
    ASSERT_FALSE(log.Entries().empty());
    const std::vector<std::string> calls(log.Entries().begin() + 1, log.Entries().end());
    EXPECT_EQ(calls, row.calls) << Dump();
    EXPECT_EQ(form.mSpeechMode, row.modeAfter);
}

// Whether a capture is restarted depends on the status. Recognition switched on at status 3 adds
// the phrases, stops, records in mode 1 and shows 3 again, so the mode goes from 0 to 1. At status
// 4 the phrases are added but the utterance being heard is left to run, and the mode stays 0. The
// row names become parts of the test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Rows, SwitchEffectTest,
    ::testing::Values(
        SwitchRow{"MicOnInRecognitionModeListensInMode1",
                  Switch::Mic,
                  true,
                  kOffRecognition,
                  {"Form.Enabled=false", kRecord1, "SpeechPanel.SrStatus=3",
                   "System.ProcessPendingMessages", "Form.Enabled=true"},
                  1},
        SwitchRow{"MicOnInRecordModeListensInMode0",
                  Switch::Mic,
                  true,
                  kOffRecording,
                  {"Form.Enabled=false", kRecord0, "SpeechPanel.SrStatus=3",
                   "System.ProcessPendingMessages", "Form.Enabled=true"},
                  0},
        SwitchRow{"MicOnWhileCapturingStartsNoSecondCapture",
                  Switch::Mic,
                  true,
                  kOffCapturing,
                  {"Form.Enabled=false", "System.ProcessPendingMessages", "Form.Enabled=true"},
                  1},
        SwitchRow{
            "MicOffStops",
            Switch::Mic,
            false,
            kWaitingRecognition,
            {"Form.Enabled=false", "SR.Stop(0)", "SpeechPanel.SrStatus=1",
             "SpeechPanel.FeedbackText=", "System.ProcessPendingMessages", "Form.Enabled=true"},
            2},
        SwitchRow{
            "RecognitionOnRestartsAWaitingCapture", Switch::Recognition, true, kWaitingRecording,
            Join({kPhrasesInListOrder, {"SR.Stop(0)", kRecord1, "SpeechPanel.SrStatus=3"}}), 1},
        SwitchRow{"RecognitionOnWhileSpeechIsHeardOnlyAddsThePhrases", Switch::Recognition, true,
                  kHearingRecording, kPhrasesInListOrder, 0},
        SwitchRow{"RecognitionOffRestartsAWaitingCapture",
                  Switch::Recognition,
                  false,
                  kWaitingRecognition,
                  {"SR.RemovePhrases()", "SR.Stop(0)", kRecord0, "SpeechPanel.SrStatus=3"},
                  0},
        SwitchRow{"RecognitionOffWithTheMicrophoneOffOnlyRemovesThePhrases",
                  Switch::Recognition,
                  false,
                  kOffRecognition,
                  {"SR.RemovePhrases()"},
                  2},
        SwitchRow{"RecordModeOnAddsThePhrasesWhenRecognitionIsAllowed", Switch::Record, true,
                  kWaitingRecognition, kPhrasesInListOrder, 1},
        SwitchRow{"RecordModeOnWithoutRecognitionDoesNothing",
                  Switch::Record,
                  true,
                  kWaitingRecordingOnly,
                  {},
                  0},
        SwitchRow{"RecordModeOffInRecognitionModeStopsTheMicrophone", Switch::Record, false,
                  kWaitingRecognition,
                  Join({{"SR.RemovePhrases()", "SpeechPanel.FeedbackText="},
                        kPhrasesInListOrder,
                        {"SR.Stop(0)", "SpeechPanel.SrStatus=1", "SpeechPanel.MicOn=false",
                         "SpeechPanel.PlayBackEnabled=false"}}),
                  2},
        SwitchRow{"RecordModeOffWithTheMicrophoneOffTurnsRecognitionOn", Switch::Record, false,
                  kStoppedRecording,
                  Join({{"SpeechPanel.SrMode=true", "SR.RemovePhrases()"},
                        kPhrasesInListOrder,
                        {"SpeechPanel.PlayBackEnabled=false"}}),
                  2},
        SwitchRow{"RecordModeOffWithoutRecognitionWithdrawsPlayback",
                  Switch::Record,
                  false,
                  kStoppedRecordingOnly,
                  {"SpeechPanel.PlayBackEnabled=false"},
                  2},
        SwitchRow{"PlaybackStopsListeningFirst",
                  Switch::Playback,
                  true,
                  kWaitingRecognition,
                  {"Form.Enabled=false", "System.MousePointer=11", "SR.Stop(0)",
                   "SpeechPanel.SrStatus=1", "SR.PlayBack(/tmp/drill/rec.wav)"},
                  1},
        SwitchRow{
            "PlaybackWithTheMicrophoneOffOnlyPlays",
            Switch::Playback,
            true,
            kOffRecognition,
            {"Form.Enabled=false", "System.MousePointer=11", "SR.PlayBack(/tmp/drill/rec.wav)"},
            2}),
    [](const auto& info) { return std::string(info.param.name); });

// Record mode switched on and off again, from recognition mode or from record mode, then the
// microphone on: the recogniser hears exactly the question's phrases.
TEST_F(SpeechPanelTest, AfterRecordModeTheMicrophoneHearsTheQuestionsPhrasesOnce) {
    // Compared as a whole list, so a phrase added twice fails just like a missing one.
    const std::vector<std::string> question0 = {"say 0 0", "say 0 1", "say 0 2"};
    // Both passes end in mode 1: switching record mode off with the microphone off turns
    // recognition on, even where the loop switched it off first.
    for (const bool recognitionOn : {true, false}) {
        fakes.SpeechPanel->FlipSrMode(recognitionOn);
        fakes.SpeechPanel->FlipRecMode(true);
        fakes.SpeechPanel->FlipRecMode(false);
        fakes.SpeechPanel->FlipMic(true);
        EXPECT_EQ(form.mSpeechMode, 1) << "recognition on: " << recognitionOn;
        EXPECT_EQ(fakes.SR->phrases, question0) << "recognition on: " << recognitionOn;
        // The second pass has to begin with the microphone off, as the first one did.
        fakes.SpeechPanel->FlipMic(false);
    }
}

TEST_F(SpeechPanelTest, SwitchesGiveNoPhrasesForMissingSpeechStringsOrNoQuestion) {
    // Two strings for three answers: the third answer has no phrase to give, and the list simply
    // ends after the second.
    module.gQuestions[0].SrStrings.resize(2);
    fakes.SR->phrases.clear();  // those of the question's display
    fakes.SpeechPanel->FlipSrMode(true);
    EXPECT_EQ(fakes.SR->phrases, (std::vector<std::string>{"say 0 0", "say 0 1"}));

    fakes.SR->phrases.clear();
    // An index without a question stands for the state in which none is shown.
    form.mCurrentQuestion = 99;
    fakes.SpeechPanel->FlipRecMode(true);
    EXPECT_TRUE(fakes.SR->phrases.empty());
}

TEST_F(SpeechPanelTest, TheMicrophoneSwitchLetsQueuedEventsRunWhileInputIsOff) {
    // Starts as true so that the test also fails if the posted event never runs.
    bool enabledWhileMessagesRan = true;
    // The posted event runs when pending messages are processed, which comes between the two
    // changes of Form.Enabled.
    fakes.system.Post([&] { enabledWhileMessagesRan = fakes.Form->enabled; });
    fakes.SpeechPanel->FlipMic(true);
    EXPECT_FALSE(enabledWhileMessagesRan);
    EXPECT_TRUE(fakes.Form->enabled);
}

TEST_F(SpeechPanelTest, PlaybackKeepsTheScreenDisabledUntilItHasEnded) {
    fakes.SpeechPanel->FlipMic(true);
    fakes.SpeechPanel->PressPlayBack();
    // Pressing the button returns while playback is still running; input comes back with the event
    // raised below.
    EXPECT_FALSE(fakes.Form->enabled);
    fakes.SR->RaisePlaybackFinished();
    EXPECT_TRUE(fakes.Form->enabled);
    EXPECT_EQ(log.Count(kRecord1), 2u);  // the microphone switch, then the end of playback
}

struct StartRow {
    const char* name;
    bool capturing;
    // The result the recogniser gives for Record; false stands for a refused capture.
    bool accepted;
    std::int32_t mode;
    std::vector<std::string> calls;
};

class StartRecordingTest : public SpeechPanelTest,
                           public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartRecordingTest, StartsOneCaptureAndShowsItOnlyWhenAccepted) {
    const StartRow& row = GetParam();
    fakes.SR->state = row.capturing ? kRecognizerCapturing : 0;
    fakes.SR->recordResult = row.accepted;
    fakes.SpeechPanel->srStatus = 1;

    form.StartRecording(row.mode);

    // The log is compared from its first entry, because StartRecording is called directly and no
    // switch event comes before it.
    EXPECT_EQ(log.Entries(), row.calls);
    EXPECT_EQ(fakes.SpeechPanel->srStatus, row.accepted && !row.capturing ? 3 : 1);
}

// A running capture makes the call do nothing, even where Record would be accepted. A refused
// Record is logged but the status stays 1. Mode 2 is handed on as it is, so the caller answers for
// the mode.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartRecordingTest,
    ::testing::Values(
        StartRow{"Accepted", false, true, 1, {kRecord1, "SpeechPanel.SrStatus=3"}},
        StartRow{"Refused", false, false, 0, {kRecord0}},
        StartRow{"AlreadyCapturing", true, true, 1, {}},
        StartRow{"ModePassedUnchanged", false, false, 2, {"SR.Record(/tmp/drill/rec.wav,2)"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drillbook::testing
