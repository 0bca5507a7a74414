// Sound playback through the multimedia control: the command sequence, the path in the audio
// folder, and a failing command that plays nothing without stopping the caller.
#include <gtest/gtest.h>

#include "ScreenHarness.h"

namespace drillbook::testing {
namespace {

using fakes::FailKind;

// Calls PlayAudio on the form and compares what reached the fake multimedia control: its log holds
// every property set and command given, failed ones too, while its played list holds only the
// sounds that really played.
class ScreenAudioPlaybackTest : public ::testing::Test, protected ScreenHarness {};

struct NameRow {
    const char* name;
    const char* file;
    const char* path;
};

class PlayAudioPathTest : public ScreenAudioPlaybackTest,
                          public ::testing::WithParamInterface<NameRow> {};

TEST_P(PlayAudioPathTest, OpensPlaysToTheEndAndClosesTheFileInTheAudioFolder) {
    form.PlayAudio(GetParam().file);
    // The whole log is compared, so an added, dropped or moved command fails the test. Wait
    // governs the command given next, so it has to be set before Play; otherwise the last Close
    // could cut the sound off.
    EXPECT_EQ(
        log.Entries(),
        (std::vector<std::string>{
            "mmAudio.DeviceType=waveaudio", std::string("mmAudio.FileName=") + GetParam().path,
            "mmAudio.Command=Close", "mmAudio.Command=Open", "mmAudio.Wait=true",
            "mmAudio.Command=Play", "mmAudio.Command=Close"}));
}

// The folder and the name are simply joined: /x.wav keeps its own slash and gives
// /lesson/audio//x.wav.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlayAudioPathTest,
    ::testing::Values(NameRow{"PlainName", "right2.wav", "/lesson/audio/right2.wav"},
                      NameRow{"SubfolderName", "set1/q1.wav", "/lesson/audio/set1/q1.wav"},
                      NameRow{"NoSeparatorAdded", "/x.wav", "/lesson/audio//x.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenAudioPlaybackTest, TwoSoundsPlayOneAfterTheOther) {
    form.PlayAudio("a.wav");
    form.PlayAudio("b.wav");
    EXPECT_EQ(fakes.mmAudio->played, InAudioFolder({"a.wav", "b.wav"}));
    // Two closes for each sound, one before Open and one after Play.
    EXPECT_EQ(log.Count("mmAudio.Command=Close"), 4u);
}

TEST_F(ScreenAudioPlaybackTest, FailingCommandsPlayNothingAndTheRestAreStillGiven) {
    // A device that cannot open the file: every command fails.
    fakes.mmAudio->FailOn("Command", FailKind::Failure);
    EXPECT_NO_THROW(form.PlayAudio("missing.wav"));
    EXPECT_EQ(log.StartingWith("mmAudio.Command"),
              (std::vector<std::string>{"mmAudio.Command=Close", "mmAudio.Command=Open",
                                        "mmAudio.Command=Play", "mmAudio.Command=Close"}));
    EXPECT_TRUE(fakes.mmAudio->played.empty());
}

TEST_F(ScreenAudioPlaybackTest, AnEmptyNameOpensNothing) {
    form.PlayAudio("");
    // Not even DeviceType is set, so the name is tested before the control is touched.
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace drillbook::testing
