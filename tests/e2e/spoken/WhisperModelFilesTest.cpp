// The Whisper recogniser's model files, as a learner's machine may have them: none at all
// (PocketSphinx judges English, and the log says so once), or a model whose weights file is
// cut short (the log says which file, and the drill goes on by clicks).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../DriverRun.h"
#include "../host/TestFolders.h"
#include "platform/recognizer/WhisperModelFolder.h"

namespace drillbook::e2e {
namespace {

using drillbook::host::testing_support::TempFolder;
namespace fs = std::filesystem;

// What a learner's click on the first answer and its check box makes the tool play.
constexpr char kClicks[] =
    "startup\nvideo end\npress background btnSet1\nmic on\nwait 1500\nclick answer 0\n"
    "press background btnCheckBox1\nwait 500\n";

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

bool PlaysAVerdict(const DriverRun& run) {
    for (const std::string& line : run.Starting("play \"audio/")) {
        if (line.starts_with("play \"audio/right") || line.starts_with("play \"audio/wrong"))
            return true;
    }
    return false;
}

TEST(WhisperModelFiles, WithoutTheModelPocketSphinxJudgesEnglishAndTheLogSaysSoOnce) {
    TempFolder scratch;
    const fs::path cache = scratch.Path() / "empty-hub";
    fs::create_directories(cache);
    const std::string said = (scratch.Path() / "said.wav").string();
    ASSERT_EQ(
        std::system(("espeak-ng -v en-us -s 150 -w '" + said + "' 'at the ticket office'").c_str()),
        0);
    const DriverRun run = RunDriver(
        DRILLBOOK_COMPONENT, DRILLBOOK_SAMPLE_LESSON,
        "say \"" + said + "\"\nstartup\nvideo end\npress background btnSet1\nmic on\nwait 5000\n",
        {"--recognizer", "whisper"},
        {{"HF_HUB_CACHE", cache.string()}, {"XDG_RUNTIME_DIR", scratch.Path().string()}});
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_EQ(Count(run.errors, "no Whisper model openai/whisper-tiny in " + cache.string() +
                                    "; PocketSphinx judges English instead"),
              1u)
        << run.Transcript();
    const std::vector<std::string> sounds = run.Starting("play \"audio/");
    ASSERT_GE(sounds.size(), 2u) << run.Transcript();
    EXPECT_EQ(sounds[sounds.size() - 2], "play \"audio/s1q1a1.wav\"") << run.Transcript();
    EXPECT_TRUE(sounds.back().starts_with("play \"audio/right")) << run.Transcript();
    EXPECT_TRUE(run.Starting("sr whisper").empty()) << run.Transcript();
}

TEST(WhisperModelFiles, ATruncatedWeightsFileIsNamedInTheLogAndTheDrillGoesOnByClicks) {
    const std::optional<std::string> model =
        platform::WhisperModelFolder::Find(platform::WhisperModelFolder::kDefaultModel);
    ASSERT_TRUE(model) << "openai/whisper-tiny is not in the hub's cache";
    TempFolder scratch;
    const fs::path copy = scratch.Path() / "whisper-tiny-truncated";
    fs::create_directories(copy);
    for (const auto& entry : fs::directory_iterator(*model)) {
        if (entry.path().filename() != "model.safetensors")
            fs::copy_file(entry.path(), copy / entry.path().filename());
    }
    // The first megabyte, as a download cut short leaves it: the header and a few tensors.
    std::ifstream weights(fs::path(*model) / "model.safetensors", std::ios::binary);
    std::string head(1 << 20, '\0');
    weights.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(copy / "model.safetensors", std::ios::binary) << head;

    const DriverRun run = RunDriver(DRILLBOOK_COMPONENT, DRILLBOOK_SAMPLE_LESSON, kClicks,
                                    {"--recognizer", "whisper"},
                                    {{"DRILLBOOK_SR_WHISPER_MODEL", copy.string()},
                                     {"XDG_RUNTIME_DIR", scratch.Path().string()}});
    EXPECT_EQ(run.exitCode, 0) << run.Transcript();
    EXPECT_EQ(Count(run.errors, "the Whisper model does not load: " +
                                    (copy / "model.safetensors").string() + ": the bytes of "),
              1u)
        << run.Transcript();
    EXPECT_NE(run.errors.find("lie outside the file (truncated?)"), std::string::npos)
        << run.Transcript();
    EXPECT_TRUE(PlaysAVerdict(run)) << run.Transcript();
}

}  // namespace
}  // namespace drillbook::e2e
